import { useEffect, useState } from "react";

import { pageImages } from "./picture";

/** The loaded image of a URL, or null while it loads (the previous one kept until then). */
export function useImage(url: string | undefined): HTMLImageElement | null {
  const [, setTick] = useState(0);
  const [shown, setShown] = useState<HTMLImageElement | null>(null);
  useEffect(() => {
    if (!url) return;
    const img = pageImages.image(url);
    if (img.complete && img.naturalWidth > 0) { setShown(img); return; }
    const done = () => { if (img.naturalWidth > 0) setShown(img); setTick((t) => t + 1); };
    img.addEventListener("load", done);
    img.addEventListener("error", done);
    return () => { img.removeEventListener("load", done); img.removeEventListener("error", done); };
  }, [url]);
  return shown;
}
