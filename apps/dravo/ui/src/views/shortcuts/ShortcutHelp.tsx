// The shortcut help: every combo of the table in its group's section, and
// the Save As prompt the table opens.

import { useTranslation } from "../../platform/ui_language/react";
import { DialogFrame, FileNamePrompt } from "../controls/Dialog";
import { useComboText } from "../controls/Menu";
import { withExtension } from "../controls/combo";
import type { ShortcutEntry } from "./dispatcher";
import { SC_GROUPS } from "./editor_table";

export interface HelpRow {
  readonly combo: string;
  readonly label: string;
  readonly group: string;
}

/** The help's sections: groups in the order first used, rows in table order, extra rows last in their group. */
export function helpSections(table: readonly ShortcutEntry[], extra: readonly HelpRow[] = []): { group: string; rows: HelpRow[] }[] {
  const sections = new Map<string, HelpRow[]>();
  const add = (row: HelpRow) => {
    const rows = sections.get(row.group) ?? [];
    rows.push(row);
    sections.set(row.group, rows);
  };
  for (const e of table) add({ combo: e.combo, label: e.label, group: e.group ?? SC_GROUPS.general });
  for (const r of extra) add(r);
  return [...sections].map(([group, rows]) => ({ group, rows }));
}

export function ShortcutHelp({ open, table, extra, onClose }: { open: boolean; table: readonly ShortcutEntry[]; extra?: readonly HelpRow[]; onClose: () => void }) {
  const { t } = useTranslation();
  const combo = useComboText();
  return (
    <DialogFrame open={open} title={t("shortcuts.title")} onClose={onClose}>
      {/* One grid for every section, so that the combos and labels of all of them stand in the same two columns. */}
      <div data-testid="shortcut-help" className="grid h-96 grid-cols-[max-content_1fr] content-start gap-x-4 gap-y-0.5 overflow-y-auto pr-2 text-sm">
        {helpSections(table, extra).map((s, n) => (
          <section key={s.group} className="contents">
            <h3 className={`col-span-2 mb-1 text-sm font-medium text-ui-muted ${n > 0 ? "mt-3" : ""}`}>{t(s.group)}</h3>
            <dl className="contents">
              {s.rows.map((r, i) => (
                <div key={`${r.combo}-${i}`} className="contents">
                  <dt className="font-mono text-xs">{combo(r.combo)}</dt>
                  <dd className="m-0">{t(r.label)}</dd>
                </div>
              ))}
            </dl>
          </section>
        ))}
      </div>
      <div className="mt-3 flex justify-end">
        <button type="button" className="rounded border border-ui-border px-3 py-1 text-sm hover:bg-ui-hover" onClick={onClose}>
          {t("common.close")}
        </button>
      </div>
    </DialogFrame>
  );
}

export function SaveAsPrompt({ open, name, onSave, onClose }: { open: boolean; name: string | null; onSave: (name: string) => void; onClose: () => void }) {
  const { t } = useTranslation();
  return (
    <FileNamePrompt
      open={open}
      title={t("cmd.saveAs")}
      label={t("saveAs.fileName")}
      initial={name ?? t("dravo.defaultName")}
      confirmLabel={t("cmd.save")}
      testId="save-as"
      onSubmit={(n) => {
        onClose();
        onSave(withExtension(n, ".pptx"));
      }}
      onClose={onClose}
    />
  );
}
