// The autofit options button under a shape whose text is shrunk or runs
// over: its menu switches the body's autofit, or opens the format pane at
// its text section.
import { useState } from "react";

import { frameBoundsPx } from "../../render/geometry/frames";
import type { Shape } from "../../platform/model/generated";
import type { SceneInputs } from "../../render/scene/slide";
import type { EditorStore } from "../../document/store/editor_store";
import { setBodyProps } from "../../document/store/ops/text";
import { openFormatPane } from "../../document/store/ops/view";
import { MenuList, type MenuEntry } from "../controls/Menu";
import { autofitState } from "./text_overlay";

export interface AutofitButtonProps {
  readonly store: EditorStore;
  readonly shape: Shape;
  readonly scene: SceneInputs;
  readonly scale: number;
  readonly t: (key: string) => string;
}

const CHOICES = [["shrink", "dravo.autofit.shrink"], ["none", "dravo.autofit.none"], ["resize", "dravo.autofit.resize"]] as const;

export function AutofitButton({ store, shape, scene, scale, t }: AutofitButtonProps) {
  const [open, setOpen] = useState(false);
  const state = autofitState(shape, scene);
  if (!state && !open) return null;
  const now = shape.kind.kind === "auto" ? (shape.kind.value.text?.props?.autofit ?? "none") : "none";
  const b = frameBoundsPx(shape.transform);
  const entries: MenuEntry[] = [
    ...CHOICES.map(([value, key]): MenuEntry => ({
      id: `autofit-${value}`, label: t(key), checked: now === value, icon: <span aria-hidden="true">{now === value ? "•" : ""}</span>,
      onSelect: () => void setBodyProps(store, { autofit: value }),
    })),
    { separator: true },
    { id: "autofit-control", label: t("dravo.autofit.control"), onSelect: () => openFormatPane(store, "text") },
  ];
  const label = t("dravo.autofit.options");
  return (
    <div data-keep-edit="" style={{ position: "absolute", left: b.x * scale, top: (b.y + b.h) * scale + 4, zIndex: 6 }}
      onPointerDown={(e) => e.stopPropagation()} onMouseDown={(e) => e.stopPropagation()}>
      <button type="button" data-testid="autofit-button" data-state={state ?? "shrink"} aria-label={label} title={label} aria-haspopup="menu"
        aria-expanded={open} onClick={() => setOpen((o) => !o)}
        className="flex h-8 w-8 items-center justify-center rounded border border-ui-border bg-ui-panel text-sm shadow hover:bg-ui-hover">
        <span aria-hidden="true">⇔</span>
      </button>
      {open && (
        <div className="mt-1 rounded border border-ui-border bg-ui-panel shadow-lg" style={{ width: 256 }}>
          <MenuList label={label} entries={entries} onDone={() => setOpen(false)} />
        </div>
      )}
    </div>
  );
}
