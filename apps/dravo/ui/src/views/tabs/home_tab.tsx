// The Home tab: undo, clipboard, slides, font, paragraph, drawing and
// editing groups, then the assistant's group when there is one.

import { MenuButton, RibbonButton, Row, SplitButton, Stack, ToggleIconButton } from "../controls/Controls";
import { ColorPicker } from "../pickers/ColorPicker";
import { FontFamilyBox, FontSizeBox, FontStyleToggles, ListButtons } from "../pickers/FontControls";
import type { Color, Fill, FontFace, RunProperties, Shape, Theme } from "../../platform/model/generated";
import { paletteOf } from "../../render/scene/colour";
import { setFill, setLine } from "../../document/store/ops/drawing";
import { addSlide, deleteSlides, duplicateSlide, resetSlide, setSlideLayout, toggleHidden } from "../../document/store/ops/slides";
import { applyRunPatch, indent, setAlignment, setLineSpacing, stepFont, toggleBullet } from "../../document/store/ops/text";
import { toggleReusePane } from "../../document/store/ops/view";
import { currentSlide } from "../../document/store/ops/context";
import { multiSelect } from "../controls/multi_select";
import { EditorIcon } from "../controls/editor_icons";
import type { MenuEntry } from "../controls/Menu";
import { Keep } from "../controls/keep";
import { actionButton } from "../actions/menu_items";
import { action, shownKey } from "../actions/registry";
import { LayoutMenu } from "./layout_gallery";
import { arrangeMenu, currentSectionIndex, sectionMenu, selectMenu } from "./menus";
import { QuickShapes, shapeMenu } from "./shape_gallery";
import { selectedOf } from "./tab_set";
import type { EditorTabBuilder, EditorTabContext, RibbonGroup } from "./tab_context";
import { type ReactNode } from "react";
import { useSubscribed } from "../../platform/subscription/use_subscribed";

export const LINE_SPACINGS: readonly number[] = [1, 1.15, 1.5, 2, 2.5, 3];

/**
 * The font a family box shows: a theme reference as the theme's font for
 * that slot, else "Calibri"; no font at all as the theme's body font the
 * text is drawn in.
 */
export function shownFont(face: FontFace | null | undefined, theme: Theme | null | undefined): FontFace {
  if (face && face.kind !== "theme") return face;
  const fonts = theme?.fonts as Record<string, string | undefined> | undefined;
  return { kind: "named", value: fonts?.[face ? face.value : "minorLatin"] || "Calibri" };
}

/** The colour a solid fill shows, or undefined. */
const solidColour = (fill: Fill | null | undefined): Color | undefined => (fill?.kind === "solid" ? (fill.value) : undefined);

/** The paragraph's percent line spacing as a factor, or undefined. */
export function spacingFactor(para: { lineSpacing?: { kind: string; value: number } | null }): number | undefined {
  const s = para.lineSpacing;
  return s?.kind === "percent" ? s.value / 100000 : undefined;
}

/** The clipboard buttons' tooltip while a text edit runs. */
function clipTip(ctx: EditorTabContext): string | undefined {
  if (!ctx.flags.editing) return undefined;
  return ctx.t("dravo.clipTip", { keys: ["cut", "copy", "paste"].map((n) => ctx.combo(shownKey(action(n))!)).join(" / ") });
}

/** The New slide split button of Home and Insert. */
export function newSlideButton(ctx: EditorTabContext): ReactNode {
  const { store, t } = ctx;
  return (
    <SplitButton key="newSlide" size="large" label={t("dravo.newSlide")} icon="newSlide" tooltip={t("dravo.newSlideTip")}
      disabled={!ctx.flags.hasPres} menuLabel={t("dravo.slideLayouts")}
      onClick={() => void addSlide(store, "titleContent")}
      menu={(close) => (
        <LayoutMenu ctx={ctx} onPick={(kind) => (close(), void addSlide(store, kind))}
          extra={<button type="button" data-testid="reuse-slides" className="mt-1 w-full px-2 py-1 text-left text-sm hover:bg-ui-hover"
            onClick={() => (close(), toggleReusePane(store, true))}>{t("dravo.reuse.menu")}</button>} />
      )} />
  );
}

function slidesGroup(ctx: EditorTabContext): RibbonGroup {
  const { store, state, t, flags } = ctx;
  const slideOnly = !flags.hasSlide || flags.inMasterView;
  const current = state.pres?.slides.find((s) => s.id === state.current);
  const icon = (name: Parameters<typeof EditorIcon>[0]["name"]) => <EditorIcon name={name} />;
  const pres = state.pres;
  // What the group shows and what its menus are made from, not the current
  // slide itself: an undo or a move to another like slide leaves it as it was.
  // The slide buttons act on the slide current when they are clicked.
  const deps = [t, flags.hasPres, slideOnly, flags.slideCount <= 1, current?.hidden === true, current?.layout, currentSectionIndex(state),
    pres?.sections, pres?.layouts, pres?.master, pres?.theme, pres?.slideSize];
  return {
    label: t("dravo.slides"),
    items: [
      <Keep key="slides" deps={deps}>
      {newSlideButton(ctx)}
      <Stack key="slideCol1">
        <MenuButton label={t("tab.layout")} icon="format" showLabel disabled={slideOnly}
          menu={(close) => <LayoutMenu ctx={ctx} selected={current?.layout} onPick={(kind) => (close(), void setSlideLayout(store, kind))} />} />
        <RibbonButton label={t("dravo.resetSlide")} icon={icon("reset")} showLabel tooltip={t("dravo.resetSlideTip")} disabled={slideOnly}
          onClick={() => void resetSlide(store)} />
      </Stack>
      <Stack key="slideCol2">
        <MenuButton label={t("dravo.section.menu")} icon={icon("section")} showLabel disabled={slideOnly} menu={sectionMenu(store, state, t)} />
        <RibbonButton label={t("dravo.hideSlide")} icon={icon("close")} showLabel pressed={!!current?.hidden} disabled={slideOnly}
          onClick={() => void toggleHidden(store)} />
      </Stack>
      <Stack key="slideCol3">
        <RibbonButton label={t("dravo.duplicateSlide")} icon="duplicate" showLabel disabled={slideOnly}
          onClick={() => {
            const now = currentSlide(store);
            if (now) void duplicateSlide(store, now.id);
          }} />
        <RibbonButton label={t("dravo.deleteSlide")} icon="trash" showLabel disabled={slideOnly || flags.slideCount <= 1}
          onClick={() => {
            const now = currentSlide(store);
            if (now) void deleteSlides(store, [now.id]);
          }} />
      </Stack>
      </Keep>,
    ],
  };
}

function fontGroup(ctx: EditorTabContext): RibbonGroup {
  const { store, t, textFormat } = ctx;
  const theme = ctx.state.pres?.theme;
  const run: RunProperties = textFormat?.run ?? {};
  const off = !textFormat;
  const noText = !textFormat?.hasText;
  const value = { font: { ...run, font: shownFont(run.font, theme) } };
  const patch = (p: { font: Record<string, unknown> }) => void applyRunPatch(store, p.font);
  const size = run.size ?? 1800;
  return {
    label: t("group.font"),
    items: [
      <Keep key="font" deps={[t, off, noText, JSON.stringify(run), theme]}>
      <Stack key="font">
        <Row>
          <FontFamilyBox value={value} disabled={off} onChange={patch} />
          <FontSizeBox value={value} disabled={off} onChange={patch} />
          <RibbonButton {...actionButton("fontBigger", store, t, ctx.state, noText)} icon={<StepGlyph up />}
            onClick={() => void stepFont(store, 1, size)} />
          <RibbonButton {...actionButton("fontSmaller", store, t, ctx.state, noText)} icon={<StepGlyph />}
            onClick={() => void stepFont(store, -1, size)} />
        </Row>
        <Row>
          <FontStyleToggles value={value} disabled={off} onChange={patch} />
          <ColorPicker label={t("fmt.textColor")} kind="text" value={run.color} theme={paletteOf(theme)} disabled={off}
            onSelect={(c) => void applyRunPatch(store, { color: c ?? { kind: "auto" } })} />
        </Row>
      </Stack>
      </Keep>,
    ],
  };
}

function paragraphGroup(ctx: EditorTabContext): RibbonGroup {
  const { store, t, textFormat } = ctx;
  const para = textFormat?.para ?? {};
  const off = !textFormat?.hasText;
  const bullet = para.bullet;
  const aligns: [string, "left" | "center" | "right" | "justify", "alignLeft" | "alignCenter" | "alignRight"][] = [
    ["dravo.alignTextLeft", "left", "alignLeft"], ["dravo.centerText", "center", "alignCenter"], ["dravo.alignTextRight", "right", "alignRight"],
  ];
  const factor = spacingFactor(para);
  const spacing: MenuEntry[] = LINE_SPACINGS.map((v) => ({
    id: `spacing-${v}`, label: v.toFixed(v === 1.15 ? 2 : 1), checked: factor !== undefined && Math.abs(factor - v) < 0.001,
    onSelect: () => void setLineSpacing(store, v),
  }));
  return {
    label: t("group.paragraph"),
    items: [
      <Keep key="para" deps={[t, off, JSON.stringify(para)]}>
      <Stack key="para">
        <Row>
          <ListButtons bullet={bullet?.kind === "char"} numbered={bullet?.kind === "autoNum"} disabled={off}
            onToggle={(kind) => void toggleBullet(store, kind)} onIndent={(by) => void indent(store, by)} />
        </Row>
        <Row>
          {aligns.map(([key, a, icon]) => (
            <ToggleIconButton key={a} label={t(key)} icon={icon} pressed={para.alignment === a} disabled={off} onClick={() => void setAlignment(store, a)} />
          ))}
          <RibbonButton label={t("dravo.justifyText")} icon="alignJustify" pressed={para.alignment === "justify"} disabled={off}
            onClick={() => void setAlignment(store, "justify")} />
          <MenuButton label={t("dravo.lineSpacing")} icon="lineSpacing" disabled={off} menu={spacing} />
        </Row>
      </Stack>
      </Keep>,
    ],
  };
}

function drawingGroup(ctx: EditorTabContext): RibbonGroup {
  const { store, state, t, flags } = ctx;
  const first: Shape | undefined = selectedOf(state)[0];
  const palette = paletteOf(state.pres?.theme);
  const off = !ctx.textFormat;
  const selected = selectedOf(state);
  const arrangeDeps = [t, flags.hasSlide, state.alignTo, state.ungrouped, state.current && state.pres?.slides.find((s) => s.id === state.current)?.shapes, ...selected];
  return {
    label: t("dravo.drawing"),
    collapsePriority: 1,
    items: [
      <QuickShapes key="quick" store={store} paths={ctx.services.paths} disabled={!flags.hasSlide} />,
      <Keep key="more" deps={[t, flags.hasSlide, state.recentShapes]}>
        <MenuButton label={t("dravo.moreShapes")} icon="chevronDown" disabled={!flags.hasSlide}
          menu={shapeMenu(store, state.recentShapes, ctx.services.paths)} />
      </Keep>,
      <Keep key="arrange" deps={arrangeDeps}>
        <MenuButton size="large" label={t("dravo.arrange")} icon="arrange" disabled={!flags.hasSlide} menu={arrangeMenu(store, state, t)} />
      </Keep>,
      <Keep key="styles" deps={[t, off, first?.fill, first?.line, state.pres?.theme]}>
      <Stack key="styles">
        <ColorPicker label={t("dravo.shapeFill")} kind="fill" value={solidColour(first?.fill)} theme={palette} disabled={off}
          onSelect={(c) => void setFill(store, c)} />
        <ColorPicker label={t("dravo.shapeOutline")} kind="fill" value={solidColour((first?.line)?.fill)}
          theme={palette} disabled={off} onSelect={(c) => void setLine(store, c)} />
      </Stack>
      </Keep>,
    ],
  };
}

function editingGroup(ctx: EditorTabContext): RibbonGroup {
  const { store, state, t, flags } = ctx;
  return {
    label: t("group.editing"),
    items: [
      <Keep key="select" deps={[t, flags.hasSlide, state.selectionPane]}>
        <MenuButton label={t("dravo.select")} icon={<EditorIcon name="select" />} showLabel disabled={!flags.hasSlide} menu={selectMenu(store, state, t)} />
      </Keep>,
      ctx.compact && <MultiSelectToggle key="multi" label={t("dravo.touch.multiSelect")} disabled={!flags.hasSlide} />,
    ],
  };
}

/** The stage's multi-select mode as a toggle. */
function MultiSelectToggle({ label, disabled }: { label: string; disabled: boolean }) {
  const on = useSubscribed(multiSelect, () => multiSelect.get());
  return <RibbonButton label={label} icon={<EditorIcon name="select" />} pressed={on} disabled={disabled} onClick={() => multiSelect.toggle()} />;
}

/** The two font-size step glyphs: an "A" with a raised or lowered triangle. */
function StepGlyph({ up }: { up?: boolean }) {
  return (
    <svg viewBox="0 0 20 20" width={16} height={16} fill="none" stroke="currentColor" strokeWidth={1.3} strokeLinecap="round" strokeLinejoin="round" aria-hidden="true">
      <path d={`M2 17l4.5-12L11 17M3.7 13h5.6${up ? "M13 8l2.5-4 2.5 4z" : "M13 4l2.5 4 2.5-4z"}`} />
    </svg>
  );
}

export const homeTab: EditorTabBuilder = (ctx) => {
  const { store, t, flags } = ctx;
  const tip = clipTip(ctx);
  const clipOff = flags.editing;
  // While text is edited the clipboard buttons rest, and their tooltip names the keys the text takes.
  const clip = (name: string, off = false) => {
    const b = actionButton(name, store, t, ctx.state, clipOff || off);
    return tip ? { ...b, shortcut: undefined, tooltip: tip } : b;
  };
  return {
    id: "home",
    label: t("tab.home"),
    stripLabel: t("fmt.toolbar"),
    groups: [
      {
        label: t("group.undo"),
        items: [
          <Keep key="undo" deps={[t, ctx.state.canUndo, ctx.state.canRedo]}>
          <Stack key="undo">
            <RibbonButton icon="undo" {...actionButton("undo", store, t, ctx.state)} />
            <RibbonButton icon="redo" {...actionButton("redo", store, t, ctx.state)} />
          </Stack>
          </Keep>,
        ],
      },
      {
        label: t("group.clipboard"),
        items: [
          <Keep key="clipboard" deps={[t, tip, clipOff, flags.hasSlide, ctx.state.clipboard, flags.selected]}>
          <RibbonButton key="paste" size="large" icon="paste" {...clip("paste", !flags.hasSlide)} />
          <Stack key="clip">
            <RibbonButton icon="cut" showLabel {...clip("cut")} />
            <Row>
              <RibbonButton icon="copy" showLabel {...clip("copy")} />
              <RibbonButton icon="duplicate" {...actionButton("duplicate", store, t, ctx.state, clipOff)} />
            </Row>
          </Stack>
          </Keep>,
        ],
      },
      slidesGroup(ctx),
      fontGroup(ctx),
      paragraphGroup(ctx),
      drawingGroup(ctx),
      editingGroup(ctx),
      ...(ctx.aiGroup ? [ctx.aiGroup] : []),
    ],
  };
};
