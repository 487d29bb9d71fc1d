import { useEffect, useState } from "react";

/** The window's inner size, followed as it is resized. */
export function useWindowSize(): { width: number; height: number } {
  const [size, setSize] = useState({ width: typeof window === "undefined" ? 0 : window.innerWidth, height: typeof window === "undefined" ? 0 : window.innerHeight });
  useEffect(() => {
    const onResize = () => setSize({ width: window.innerWidth, height: window.innerHeight });
    window.addEventListener("resize", onResize);
    return () => window.removeEventListener("resize", onResize);
  }, []);
  return size;
}
