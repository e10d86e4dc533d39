#pragma once

#include <span>
#include <string_view>

// The catalogues as the build compiles them from the PO files (the generated catalogue.cpp).
namespace torvak {

struct CatalogueEntry {
  std::string_view context;
  std::string_view id;
  // One text per catalogue language, in catalogueLanguageCodes() order; an empty one was not
  // translated and shows the Dutch id.
  const std::string_view* translations;
};

// The catalogues' language codes, Dutch not among them.
std::span<const std::string_view> catalogueLanguageCodes();
// Sorted by context, then id, as std::string_view compares them.
std::span<const CatalogueEntry> catalogueEntries();

}  // namespace torvak
