# SPDX-License-Identifier: GPL-3.0-or-later
# The release as the changelog's latest entry gives it: its version must be
# the project's, and its date, as written there, dates the release in the
# AppStream metainfo and the manual pages. So a release changes the version
# in project() and adds a changelog entry, and nothing else needs an edit.
# Sets DARADAZEV_RELEASE_DATE (2026-12-16), DARADAZEV_RELEASE_MONTH
# (December 2026) and, for the German manual pages, DARADAZEV_RELEASE_MONTH_DE
# (Dezember 2026).
set(changelog "${CMAKE_CURRENT_LIST_DIR}/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
file(STRINGS "${changelog}" changelog_heading LIMIT_COUNT 1 REGEX "^daradazev \\(")
file(STRINGS "${changelog}" changelog_trailer LIMIT_COUNT 1 REGEX "^ -- ")

if(NOT changelog_heading MATCHES "^daradazev \\(([^)]+)\\)")
  message(FATAL_ERROR "${changelog}: the latest entry does not begin with \"daradazev (<version>)\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${changelog}: the latest entry is version ${CMAKE_MATCH_1}, the project is "
    "${PROJECT_VERSION}. Add an entry for ${PROJECT_VERSION} (or set project(VERSION) to the release).")
endif()

# " -- Name <address>  Wed, 16 Dec 2026 12:00:00 +0000"
if(NOT changelog_trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "${changelog}: the latest entry's last line does not end in a date like "
    "\"Wed, 16 Dec 2026 12:00:00 +0000\": ${changelog_trailer}")
endif()
set(day "${CMAKE_MATCH_1}")
set(month_abbreviation "${CMAKE_MATCH_2}")
set(year "${CMAKE_MATCH_3}")
set(months January February March April May June July August September October November December)
set(german_months Januar Februar März April Mai Juni Juli August September Oktober November Dezember)
set(month_number 0)
foreach(month german_month IN ZIP_LISTS months german_months)
  math(EXPR month_number "${month_number} + 1")
  string(SUBSTRING "${month}" 0 3 abbreviation)
  if(abbreviation STREQUAL month_abbreviation)
    set(month_name "${month}")
    set(german_month_name "${german_month}")
    break()
  endif()
endforeach()
if(NOT DEFINED month_name)
  message(FATAL_ERROR "${changelog}: \"${month_abbreviation}\" is not an English month")
endif()
if(day LESS 10)
  set(day "0${day}")
endif()
if(month_number LESS 10)
  set(month_number "0${month_number}")
endif()
set(DARADAZEV_RELEASE_DATE "${year}-${month_number}-${day}")
set(DARADAZEV_RELEASE_MONTH "${month_name} ${year}")
set(DARADAZEV_RELEASE_MONTH_DE "${german_month_name} ${year}")
