// The SVG text of a scene into the page: parsed as an SVG document and its
// root adopted, or nothing when the text does not parse.

/** The root element of an SVG text, adopted into `doc`, or null when it does not parse as SVG. */
export function parseSvgRoot(text: string, doc: Document = document): Element | null {
  const parsed = new DOMParser().parseFromString(text, "image/svg+xml");
  const root = parsed.documentElement;
  if (!root || root.localName !== "svg" || root.namespaceURI !== "http://www.w3.org/2000/svg") return null;
  if (parsed.getElementsByTagName("parsererror").length > 0) return null;
  return doc.adoptNode(root);
}
