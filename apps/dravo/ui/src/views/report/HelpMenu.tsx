// The Help menu at the right end of the ribbon: the problem report (where
// reports are offered) and the keyboard-shortcut help.

import type { I18n } from "../../platform/i18n/i18n";
import { pageI18n } from "../../platform/ui_language/page";
import { useTranslation } from "../../platform/ui_language/react";
import { syntheticShortcut } from "../controls/combo";
import { MenuList, Popover, type MenuEntry } from "../controls/Menu";

export interface HelpMenuProps {
  /** Opens the report dialog; absent where reports are not offered (mobile mode, no relay). */
  readonly onReport?: () => void;
  readonly i18n?: I18n;
}

export function HelpMenu({ onReport, i18n = pageI18n }: HelpMenuProps) {
  const { t } = useTranslation(i18n);
  const label = t("group.help");
  return (
    <span data-testid="help-menu">
      <Popover
        label={label}
        role="menu"
        sheetName="help-sheet"
        align="right"
        buttonClassName="inline-flex h-6 w-6 items-center justify-center rounded-full hover:bg-ui-hover aria-expanded:bg-ui-hover"
        trigger={<span title={label} className="text-sm font-semibold">?</span>}
      >
        {(close) => {
          const entries: MenuEntry[] = [
            ...(onReport ? [{ id: "report", label: t("report.menu"), icon: "report" as const, onSelect: onReport }] : []),
            { id: "shortcuts", label: t("shortcuts.title"), icon: "keyboard" as const, shortcut: "Mod+/", onSelect: () => void syntheticShortcut("Mod+/") },
          ];
          return <MenuList label={label} entries={entries} onDone={close} />;
        }}
      </Popover>
    </span>
  );
}
