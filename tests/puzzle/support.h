// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A scratch folder for files the tests write byte for byte.
class TempDir {
 public:
  // Fails the current test when the temporary folder could not be created; the folder and
  // everything in it is removed when the TempDir is destroyed.
  TempDir() { QVERIFY(dir_.isValid()); }

  std::string path() const { return dir_.path().toStdString(); }
  std::string file(const std::string& name) const { return path() + "/" + name; }

  // Truncates any earlier file of that name and writes the bytes untranslated. The stream is
  // checked only after close, so a failed open, write or flush all end the whole run through
  // qFatal. Returns the full path.
  std::string write(const std::string& name, const std::string& bytes) const {
    const std::string where = file(name);
    std::ofstream out(where, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) qFatal("cannot write %s", where.c_str());
    return where;
  }

 private:
  QTemporaryDir dir_;
};

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Readable failure output for byte strings: printable ASCII as is, other
// bytes as \xNN.
namespace QTest {
template <>
inline char* toString(const std::string& bytes) {
  QByteArray out = "\"";
  for (unsigned char c : bytes) {
    // A backslash is escaped as well (as \x5c), so escapes in the output are unambiguous; 0x09
    // prints as \x09 because single hex digits are padded to two.
    if (c >= 0x20 && c < 0x7F && c != '\\') out += static_cast<char>(c);
    else out += "\\x" + QByteArray::number(c, 16).rightJustified(2, '0');
  }
  out += "\"";
  // qstrdup allocates with new[]; QTest takes ownership of the returned text.
  return qstrdup(out.constData());
}
template <>
inline char* toString(const std::vector<std::string>& list) {
  QByteArray out = "{";
  for (const auto& s : list) {
    char* one = toString(s);
    out += one;
    out += ", ";
    // Each element's text comes from qstrdup, so it is released with delete[]; the last element
    // keeps its trailing ", ".
    delete[] one;
  }
  out += "}";
  return qstrdup(out.constData());
}
}  // namespace QTest
