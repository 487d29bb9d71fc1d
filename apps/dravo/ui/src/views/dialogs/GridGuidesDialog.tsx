// Grid and Guides: snapping to the grid, its spacing and display, the
// drawing guides and the smart guides.

import { useState } from "react";

import { lengthUnit } from "../../platform/i18n/format";
import { useTranslation } from "../../platform/ui_language/react";
import type { EditorStore } from "../../document/store/editor_store";
import { toggleGuides, updateView, viewProps } from "../../document/store/ops/view";
import { DialogFrame } from "../controls/Dialog";
import { DialogButtons, Group, LabelledSelect } from "../controls/fields";
import { gridInitial, gridPlan, spacingEntries, type GridValues } from "./grid_guides_rules";

function Check({ label, checked, onChange, testId }: { label: string; checked: boolean; onChange: (on: boolean) => void; testId: string }) {
  return (
    <label className="flex items-center gap-2 py-0.5 text-sm">
      <input type="checkbox" data-testid={testId} checked={checked} onChange={(e) => onChange(e.currentTarget.checked)} />
      {label}
    </label>
  );
}

export function GridGuidesDialog({ store, onClose }: { store: EditorStore; onClose: () => void }) {
  const { t, language } = useTranslation();
  const [entries] = useState(() => spacingEntries(lengthUnit(language)));
  const [initial] = useState(() => gridInitial(viewProps(store), entries));
  const [v, setV] = useState<GridValues>(initial);
  const options: (readonly [string, string])[] = [
    ...(initial.custom ? [[String(initial.gridSpacing), t("dravo.gridDlg.custom")] as const] : []),
    ...entries.map((e) => [String(e.emu), e.label] as const),
  ];
  const set = (patch: Partial<GridValues>) => setV({ ...v, ...patch });
  return (
    <DialogFrame open title={t("dravo.gridDlg.title")} onClose={onClose} testId="grid-guides-dialog">
      <form
        className="max-w-full"
        style={{ width: 320 }}
        onSubmit={(e) => {
          e.preventDefault();
          onClose();
          void (async () => {
            const plan = gridPlan(viewProps(store), v);
            if (plan.toggleGuides) await toggleGuides(store, true);
            await updateView(store, plan.fields);
          })();
        }}
      >
        <Group title={t("dravo.gridDlg.snap")}>
          <Check label={t("dravo.gridDlg.snapToGrid")} testId="grid-snap" checked={v.snapToGrid} onChange={(snapToGrid) => set({ snapToGrid })} />
        </Group>
        <Group title={t("dravo.gridDlg.grid")}>
          <LabelledSelect label={t("dravo.gridDlg.spacing")} testId="grid-spacing" value={String(v.gridSpacing)} options={options}
            onChange={(emu) => set({ gridSpacing: Number(emu) })} />
          <Check label={t("dravo.gridDlg.displayGrid")} testId="grid-show" checked={v.showGrid} onChange={(showGrid) => set({ showGrid })} />
        </Group>
        <Group title={t("dravo.gridDlg.guides")}>
          <Check label={t("dravo.gridDlg.displayGuides")} testId="grid-guides" checked={v.showGuides} onChange={(showGuides) => set({ showGuides })} />
          <Check label={t("dravo.gridDlg.smartGuides")} testId="grid-smart" checked={v.snapToShapes} onChange={(snapToShapes) => set({ snapToShapes })} />
        </Group>
        <DialogButtons onCancel={onClose} />
      </form>
    </DialogFrame>
  );
}
