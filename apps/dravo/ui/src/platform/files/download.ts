// A file handed to the browser's downloads: bytes under a name and a media type.

import { base64ToBytes } from "./base64";

export function downloadBytes(name: string, bytesBase64: string, type: string, doc: Document = document): void {
  const url = URL.createObjectURL(new Blob([base64ToBytes(bytesBase64)], { type }));
  const link = doc.createElement("a");
  link.href = url;
  link.download = name;
  link.style.display = "none";
  doc.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
}
