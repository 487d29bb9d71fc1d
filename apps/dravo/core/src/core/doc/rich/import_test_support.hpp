#pragma once
// Helpers of the import tests: files of the shared corpus, the page's view
// of stored media, and insertSlides payloads built from peeked decks or
// from a small slide of placeholders.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/command/payloads/insert_slides.hpp"
#include "core/doc/document_core.hpp"

namespace dravo::core::testing {

// The corpus deck's path.
std::filesystem::path corpus_file(std::string_view name);
Bytes read_file(const std::filesystem::path& p);

// "getMedia" of the id: the bytes as base64 in quotes, "" when unknown.
std::string media_bytes(DocumentCore& core, std::uint32_t id);

// The payload as an insertSlides command text.
std::string insert_command(const InsertSlides& payload);

// The slides and media of the deck as "peekPresentation" answers them.
InsertSlides peeked(DocumentCore& core, const std::filesystem::path& file);

// The deck's designs as the page sends them with source formatting kept:
// its own (id 0) first, then its further designs.
std::vector<Design> peeked_designs(DocumentCore& core, const std::filesystem::path& file);

// A slide with a title (10) and one body placeholder (11) on the layout,
// a connector (12) from the title to the body and an animation (13) on the
// body.
Slide source_slide(NodeId id, std::string_view layout);

}  // namespace dravo::core::testing
