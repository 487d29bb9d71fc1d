// The Slide Master tab, first of the tabs in master view: layouts added,
// removed, duplicated and renamed, placeholders inserted and a layout's
// title and footers turned on or off, the text level formatting goes to,
// the Design tab's theme, background and slide size controls acting on the
// master or layout edited, and leaving master view.

import { CheckBox, MenuButton, RibbonButton, Stack } from "../controls/Controls";
import { findLayout, targetLayoutKind } from "../../document/store/master/design_slide";
import {
  addLayout, closeMasterView, deleteLayout, duplicateLayout, hasPlaceholders, insertPlaceholder, layoutInUse, PLACEHOLDER_CHOICES,
  placeholderChoiceEnabled, setLayoutPlaceholders, setMasterLevel,
} from "../../document/store/master/master_ops";
import { setBackgroundOf } from "../../document/store/ops/design";
import { openDialog } from "../../document/store/ops/view";
import { EditorIcon, type EditorIconName } from "../controls/editor_icons";
import type { MenuEntry } from "../controls/Menu";
import { backgroundStyles, colorsMenu, effectsMenu, fontsMenu, formatBackgroundToggle, slideSizeMenu, themesGallery, TightColumn } from "./design_tab";
import type { EditorTabBuilder } from "./tab_context";

const icon = (name: EditorIconName) => <EditorIcon name={name} size={22} />;
const small = (name: EditorIconName) => <EditorIcon name={name} />;

export const slideMasterTab: EditorTabBuilder = (ctx) => {
  const { store, t, state } = ctx;
  const target = state.masterView;
  const inMaster = target !== null;
  const layoutKind = target ? targetLayoutKind(target) : null;
  const onLayout = layoutKind !== null;
  const inUse = layoutKind !== null && layoutInUse(store, layoutKind);
  const layout = state.pres ? findLayout(state.pres, layoutKind) : undefined;
  const hidesGraphics = layout?.showMasterShapes === false;

  const placeholderMenu: MenuEntry[] = PLACEHOLDER_CHOICES.map((c) => ({
    id: c.id,
    label: t(c.label),
    disabled: !placeholderChoiceEnabled(store, c.kind),
    onSelect: () => void insertPlaceholder(store, c.kind, c.textOnly),
  }));

  return {
    id: "slideMaster",
    label: t("dravo.master.tab"),
    groups: [
      {
        label: t("dravo.master.edit"),
        items: [
          <RibbonButton key="insertLayout" size="large" label={t("dravo.master.insertLayout")} icon={icon("insertLayout")} disabled={!inMaster}
            onClick={() => void addLayout(store)} />,
          <Stack key="layoutCol">
            <RibbonButton label={t("dravo.master.deleteLayout")} icon="trash" showLabel disabled={!onLayout || inUse}
              {...(inUse ? { tooltip: t("dravo.master.inUse") } : {})} onClick={() => void deleteLayout(store)} />
            <RibbonButton label={t("dravo.master.duplicateLayout")} icon="duplicate" showLabel disabled={!onLayout}
              onClick={() => void duplicateLayout(store)} />
          </Stack>,
          <RibbonButton key="rename" size="large" label={t("dravo.master.rename")} icon="format" disabled={!onLayout}
            onClick={() => void (layoutKind !== null && openDialog(store, { kind: "renameLayout", layout: layoutKind }))} />,
        ],
      },
      {
        label: t("dravo.master.layoutGroup"),
        items: [
          <MenuButton key="placeholder" size="large" label={t("dravo.master.insertPlaceholder")} icon={icon("placeholder")} disabled={!inMaster}
            menu={placeholderMenu} />,
          <Stack key="checks">
            <CheckBox label={t("dravo.master.title")} checked={hasPlaceholders(store, "title")} disabled={!onLayout}
              onChange={(on) => void setLayoutPlaceholders(store, "title", on)} />
            <CheckBox label={t("dravo.master.footers")} checked={hasPlaceholders(store, "footers")} disabled={!onLayout}
              onChange={(on) => void setLayoutPlaceholders(store, "footers", on)} />
          </Stack>,
          <Stack key="level">
            <select data-testid="master-level" aria-label={t("dravo.master.textLevel")} disabled={!inMaster}
              className="h-6 w-28 rounded border border-ui-border bg-ui-panel text-xs"
              value={state.masterLevel === null ? "all" : String(state.masterLevel + 1)}
              onChange={(e) => setMasterLevel(store, e.currentTarget.value === "all" ? null : Number(e.currentTarget.value) - 1)}>
              <option value="all">{t("dravo.master.allLevels")}</option>
              {[1, 2, 3, 4, 5, 6, 7, 8, 9].map((n) => <option key={n} value={String(n)}>{t("dravo.master.level", { n })}</option>)}
            </select>
          </Stack>,
        ],
      },
      {
        label: t("dravo.master.editTheme"),
        items: [themesGallery(ctx, "dropdown"), <TightColumn key="schemes">{colorsMenu(ctx)}{fontsMenu(ctx)}{effectsMenu(ctx)}</TightColumn>],
      },
      {
        label: t("dravo.background"),
        items: [
          formatBackgroundToggle(ctx),
          <Stack key="bgCol">
            {backgroundStyles(ctx, "small")}
            <RibbonButton label={t("dravo.bg.hideGraphics")} icon={small("placeholder")} showLabel pressed={hidesGraphics} disabled={!onLayout}
              onClick={() => layoutKind !== null && void setBackgroundOf(store, { kind: "layout", value: layoutKind }, layout?.background ?? null, !hidesGraphics)} />
          </Stack>,
        ],
      },
      { label: t("dravo.size.label"), items: [slideSizeMenu(ctx)] },
      {
        label: t("dravo.master.closeGroup"),
        items: [
          <RibbonButton key="close" size="large" label={t("dravo.master.close")} icon={icon("close")} onClick={() => void closeMasterView(store)} />,
        ],
      },
    ],
  };
};

