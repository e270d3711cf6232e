// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/baked_pictures.h"

#include <algorithm>

namespace daradazev {

// Binary search that relies on BakedPictures() being sorted by name in the same byte order as
// string_view comparison.
const BakedPicture* FindBakedPicture(std::string_view name) {
  const std::span<const BakedPicture> all = BakedPictures();
  const auto found = std::lower_bound(all.begin(), all.end(), name,
                                      [](const BakedPicture& picture, std::string_view wanted) {
                                        return std::string_view(picture.name) < wanted;
                                      });
  // When there is no exact match, lower_bound lands on the next name up (looking for "web" may
  // find "web.png"), so equality is checked too.
  return found != all.end() && std::string_view(found->name) == name ? &*found : nullptr;
}

}  // namespace daradazev
