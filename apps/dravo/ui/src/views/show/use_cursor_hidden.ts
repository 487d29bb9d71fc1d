import { useEffect, useState } from "react";

/** Whether the cursor is hidden: it hides after 3 s without movement. */
export function useCursorHidden(): boolean {
  const [cursorHidden, setCursorHidden] = useState(false);
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | null = null;
    const arm = () => {
      setCursorHidden(false);
      if (timer) clearTimeout(timer);
      timer = setTimeout(() => setCursorHidden(true), 3000);
    };
    arm();
    window.addEventListener("mousemove", arm);
    return () => {
      window.removeEventListener("mousemove", arm);
      if (timer) clearTimeout(timer);
    };
  }, []);
  return cursorHidden;
}
