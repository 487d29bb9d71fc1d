// Snapping on the stage: the red guides shown while a shape snaps, Alt
// (which lets it go free) as the latest event had it, and the targets a
// moved shape snaps to.
import { useCallback, useEffect, useState } from "react";

import type { Shape } from "../../platform/model/generated";
import { frameBoundsPx } from "../../render/geometry/frames";
import { NO_GUIDES, sameGuides, snapTargets, type SnapGuides, type SnapTargets } from "../../render/geometry/snap";
import type { EditorStore } from "../../document/store/editor_store";
import { editableGuides, inheritedGuides } from "../../document/store/ops/guides";
import { viewProps } from "../../document/store/ops/view";
import type { Presentation } from "../../document/store/state";
import type { StageRefs } from "./stage_refs";

export interface Snapping {
  readonly guides: SnapGuides;
  /** Shows these guides; the same ones again render nothing. */
  readonly showGuides: (g: SnapGuides) => void;
}

export function useSnapping(refs: StageRefs): Snapping {
  const [guides, setGuides] = useState<SnapGuides>(NO_GUIDES);
  const showGuides = useCallback((g: SnapGuides) => {
    if (sameGuides(g, refs.guides.current)) return;
    refs.guides.current = g;
    setGuides(g);
  }, [refs]);

  // Alt is read from the latest pointer or key event.
  useEffect(() => {
    const note = (e: KeyboardEvent | PointerEvent | MouseEvent) => { refs.alt.current = e.altKey; };
    window.addEventListener("keydown", note, true);
    window.addEventListener("keyup", note, true);
    window.addEventListener("pointermove", note, true);
    window.addEventListener("pointerdown", note, true);
    return () => {
      window.removeEventListener("keydown", note, true);
      window.removeEventListener("keyup", note, true);
      window.removeEventListener("pointermove", note, true);
      window.removeEventListener("pointerdown", note, true);
    };
  }, [refs]);
  return { guides, showGuides };
}

/** Snap targets of the slide without the shapes moved. */
export function useSnapTargets(
  store: EditorStore, shapes: readonly Shape[], pres: Presentation | null, slidePx: { w: number; h: number },
): (moved: ReadonlySet<number>) => SnapTargets {
  return useCallback((moved: ReadonlySet<number>): SnapTargets => {
    const v = viewProps(store);
    const others = shapes.filter((s) => !s.hidden && !moved.has(s.id)).map((s) => {
      const b = frameBoundsPx(s.transform);
      return b;
    });
    const shown = v.showGuides ? [...editableGuides(store), ...inheritedGuides(store)] : null;
    return snapTargets({
      slide: slidePx,
      others,
      smart: v.snapToShapes ?? true,
      guides: shown ? { vertical: shown.filter((g) => g.orient === "vertical").map((g) => g.pos), horizontal: shown.filter((g) => g.orient === "horizontal").map((g) => g.pos) } : null,
    });
    // slidePx is derived from pres
    // eslint-disable-next-line react-hooks/exhaustive-deps -- slidePx is derived from pres
  }, [store, shapes, pres]);
}
