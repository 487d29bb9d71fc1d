#pragma once
// The namespaces, relationship types and content types the package writer
// puts into a presentation package.

#include <string_view>

namespace dravo::pptx::names {

inline constexpr std::string_view kNsA = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr std::string_view kNsR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kNsP = "http://schemas.openxmlformats.org/presentationml/2006/main";
inline constexpr std::string_view kNsP14 = "http://schemas.microsoft.com/office/powerpoint/2010/main";
inline constexpr std::string_view kNsP15 = "http://schemas.microsoft.com/office/powerpoint/2012/main";

#define DRAVO_REL_TYPE(name, tail) \
  inline constexpr std::string_view name = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/" tail
DRAVO_REL_TYPE(kRelOfficeDocument, "officeDocument");
DRAVO_REL_TYPE(kRelExtendedProperties, "extended-properties");
DRAVO_REL_TYPE(kRelSlideMaster, "slideMaster");
DRAVO_REL_TYPE(kRelSlideLayout, "slideLayout");
DRAVO_REL_TYPE(kRelSlide, "slide");
DRAVO_REL_TYPE(kRelNotesMaster, "notesMaster");
DRAVO_REL_TYPE(kRelNotesSlide, "notesSlide");
DRAVO_REL_TYPE(kRelTheme, "theme");
DRAVO_REL_TYPE(kRelPresProps, "presProps");
DRAVO_REL_TYPE(kRelViewProps, "viewProps");
DRAVO_REL_TYPE(kRelTableStyles, "tableStyles");
DRAVO_REL_TYPE(kRelAudio, "audio");
#undef DRAVO_REL_TYPE
inline constexpr std::string_view kRelCoreProperties =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";

#define DRAVO_PML_TYPE(name, tail) \
  inline constexpr std::string_view name = "application/vnd.openxmlformats-officedocument.presentationml." tail
DRAVO_PML_TYPE(kTypePresentation, "presentation.main+xml");
DRAVO_PML_TYPE(kTypeSlideMaster, "slideMaster+xml");
DRAVO_PML_TYPE(kTypeSlideLayout, "slideLayout+xml");
DRAVO_PML_TYPE(kTypeSlide, "slide+xml");
DRAVO_PML_TYPE(kTypeNotesMaster, "notesMaster+xml");
DRAVO_PML_TYPE(kTypeNotesSlide, "notesSlide+xml");
DRAVO_PML_TYPE(kTypePresProps, "presProps+xml");
DRAVO_PML_TYPE(kTypeViewProps, "viewProps+xml");
DRAVO_PML_TYPE(kTypeTableStyles, "tableStyles+xml");
#undef DRAVO_PML_TYPE
inline constexpr std::string_view kTypeTheme = "application/vnd.openxmlformats-officedocument.theme+xml";
inline constexpr std::string_view kTypeWorkbook = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
inline constexpr std::string_view kTypeCoreProps = "application/vnd.openxmlformats-package.core-properties+xml";
inline constexpr std::string_view kTypeAppProps =
    "application/vnd.openxmlformats-officedocument.extended-properties+xml";

}  // namespace dravo::pptx::names
