// The Design tab: themes (built in, or taken from a file), colour variants,
// the colour, font and effect schemes, the slide size and the background.
// The design controls are built here once; the Slide Master tab reuses them.

import { useRef, type ReactNode } from "react";

import { Gallery, GalleryGrid, MenuButton, RibbonButton, type GalleryItem } from "../controls/Controls";
import { useCompactStrip } from "../window/layout";
import { readPickedFile } from "../../platform/files/read_file";
import type { ColorScheme, Theme } from "../../platform/model/generated";
import { cssBackground, resolveBackground } from "../../render/scene/fill";
import {
  applyTheme, backgroundTarget, importDesign, setBackgroundOf, setMasterBackgroundStyle, setSlideSize, setThemeColors, setThemeEffects, setThemeFonts,
} from "../../document/store/ops/design";
import { openDialog, toggleBgPane } from "../../document/store/ops/view";
import { EditorIcon, type EditorIconName } from "../controls/editor_icons";
import { moveMenuFocus, type MenuEntry } from "../controls/Menu";
import { FilePicker } from "../controls/FilePicker";
import {
  BACKGROUND_STYLES, builtinThemes, currentEffectPreset, EFFECT_PRESETS, fontPresetChecked, fontSchemeOf, FONT_PRESETS, sameSize, schemesEqual,
  SIZE_PRESETS, themeVariants,
} from "../dialogs/design_rules";
import { Keep } from "../controls/keep";
import type { EditorTabBuilder, EditorTabContext } from "./tab_context";
import { ThemeThumb } from "./theme_thumb";

export const THEME_FILE_TYPES =
  ".thmx,.potx,.pptx,application/vnd.ms-officetheme,application/vnd.openxmlformats-officedocument.presentationml.template,application/vnd.openxmlformats-officedocument.presentationml.presentation";

const icon = (name: EditorIconName, size = 16) => <EditorIcon name={name} size={size} />;

const currentTheme = (ctx: EditorTabContext): Theme | null => (ctx.state.pres?.theme) ?? null;

/** A menu whose entries draw more than a label: each a radio item with its own content. */
function RichMenu({ label, entries, onDone }: { label: string; entries: readonly { id: string; label: string; checked: boolean; body: ReactNode; onSelect: () => void }[]; onDone: () => void }) {
  const ref = useRef<HTMLDivElement>(null);
  return (
    <div ref={ref} role="menu" aria-label={label} className="min-w-52 overflow-y-auto py-0.5" style={{ maxHeight: "calc(100vh - 112px)" }}
      onKeyDown={(e) => {
        if (ref.current && moveMenuFocus(ref.current, e.key)) e.preventDefault();
      }}>
      {entries.map((e, i) => (
        <button key={e.id} type="button" role="menuitemradio" aria-checked={e.checked} aria-label={e.label} data-testid={`menu-${e.id}`}
          autoFocus={i === 0}
          className="flex w-full items-center gap-2 px-2 py-1 text-left text-sm hover:bg-ui-hover aria-checked:bg-ui-active"
          onClick={() => {
            onDone();
            e.onSelect();
          }}>
          {e.body}
        </button>
      ))}
    </div>
  );
}

/** Three small controls one above the other within the group's height; in the compact strip side by side. */
export function TightColumn({ children }: { children: ReactNode }) {
  return useCompactStrip() ? <>{children}</> : <div className="flex flex-col items-start [&>span>button]:h-4 [&>span>button]:text-[11px]">{children}</div>;
}

/** The themes gallery: inline on the Design tab, a drop-down on the Slide Master tab. */
export function themesGallery(ctx: EditorTabContext, form: "inline" | "dropdown"): ReactNode {
  const { store, state, t } = ctx;
  const pres = state.pres;
  const theme = currentTheme(ctx);
  const builtins = builtinThemes(state.themes);
  const items: GalleryItem[] = pres
    ? builtins.map((b) => ({ id: b.id, label: b.theme.name, preview: <ThemeThumb pres={pres} theme={b.theme} background={b.background ?? null} /> }))
    : [];
  const selected = builtins.find((b) => theme && b.theme.name === theme.name && schemesEqual(b.theme.colors, theme.colors))?.id;
  const common = { label: t("dravo.design.themes"), items, selected, disabled: !pres, onPick: (id: string) => void applyTheme(store, id) };
  return (
    <Keep key="themes" deps={[t, form, pres?.layouts, pres?.master, pres?.slideSize, state.themes, selected, !pres]}>
      <span data-testid="themes-gallery">
        {form === "inline"
          ? <Gallery {...common} itemSize={{ width: 72, height: 48 }} hideLabels />
          : <Gallery {...common} variant="dropdown" icon={icon("colors", 22)} columns={4} itemSize={{ width: 76, height: 64 }} />}
      </span>
    </Keep>
  );
}

/** More themes: a theme or presentation file's design, and the current theme saved as a file. */
export function ThemeFilesMenu({ ctx }: { ctx: EditorTabContext }) {
  const { store, t } = ctx;
  const input = useRef<HTMLInputElement>(null);
  const entries: MenuEntry[] = [
    { id: "browseThemes", label: t("dravo.design.browseThemes"), onSelect: () => input.current?.click() },
    { id: "saveTheme", label: t("dravo.design.saveTheme"), onSelect: () => void store.saveTheme() },
  ];
  return (
    <>
      <MenuButton label={t("dravo.design.themeFiles")} icon={icon("colors")} disabled={!ctx.flags.hasPres} menu={entries} />
      <FilePicker ref={input} testId="theme-file-input" accept={THEME_FILE_TYPES}
        onFile={(file) => void readPickedFile(store, file, (bytesBase64) => importDesign(store, { bytesBase64 }))} />
    </>
  );
}

const swatch = (hex: string | undefined, key: string) => (
  <span key={key} className="inline-block border border-ui-border" style={{ width: 14, height: 14, background: `#${hex ?? "FFFFFF"}` }} />
);

/** The eight colours a scheme entry shows: dark2, light2 and the six accents. */
const SWATCH_SLOTS = [2, 3, 4, 5, 6, 7, 8, 9];

export function colorsMenu(ctx: EditorTabContext): ReactNode {
  const { store, state, t } = ctx;
  const theme = currentTheme(ctx);
  const builtins = builtinThemes(state.themes);
  const label = t("dravo.design.colors");
  return (
    <MenuButton key="colors" label={label} icon={icon("colors")} showLabel disabled={!state.pres || builtins.length === 0}
      menu={(close) => (
        <RichMenu label={label} onDone={close}
          entries={builtins.map((b) => {
            const scheme: ColorScheme = b.theme.colors;
            const name = scheme.name || b.theme.name;
            return {
              id: `colors-${b.id}`, label: name, checked: schemesEqual(scheme, theme?.colors),
              onSelect: () => void setThemeColors(store, scheme),
              body: (
                <>
                  <span className="flex gap-0.5">{SWATCH_SLOTS.map((i) => swatch(scheme.colors[i], String(i)))}</span>
                  <span className="flex-1 truncate whitespace-nowrap">{name}</span>
                </>
              ),
            };
          })} />
      )} />
  );
}

export function fontsMenu(ctx: EditorTabContext): ReactNode {
  const { store, t } = ctx;
  const fonts = currentTheme(ctx)?.fonts;
  const label = t("dravo.design.fonts");
  return (
    <MenuButton key="fonts" label={label} icon={icon("fonts")} showLabel disabled={!ctx.flags.hasPres}
      menu={(close) => (
        <RichMenu label={label} onDone={close}
          entries={FONT_PRESETS.map((p) => {
            const text = `${p.name}: ${p.heading} / ${p.body}`;
            return {
              id: `fonts-${p.name}`, label: text, checked: fontPresetChecked(p, fonts),
              onSelect: () => void setThemeFonts(store, fontSchemeOf(p)),
              body: (
                <>
                  <span aria-hidden="true" className="w-8 text-lg leading-none" style={{ fontFamily: `"${p.heading}"` }}>Aa</span>
                  <span className="flex-1 truncate whitespace-nowrap">{text}</span>
                </>
              ),
            };
          })} />
      )} />
  );
}

export function effectsMenu(ctx: EditorTabContext): ReactNode {
  const { store, t } = ctx;
  const current = currentEffectPreset(currentTheme(ctx));
  const entries: MenuEntry[] = EFFECT_PRESETS.map((p) => ({
    id: `effects-${p.id}`, label: p.name, checked: p.id === current?.id, onSelect: () => void setThemeEffects(store, p.name, [...p.styles]),
  }));
  return <MenuButton key="effects" label={t("dravo.design.effects")} icon={icon("effects")} showLabel disabled={!ctx.flags.hasPres} menu={entries} />;
}

// The CSS backgrounds of the twelve styles, worked out once per theme (the ribbon draws them on every render).
const styleBackgrounds = new WeakMap<object, string[]>();
const NO_THEME = {};

function styleBackgroundsOf(theme: ReturnType<typeof currentTheme>): string[] {
  const key = theme ?? NO_THEME;
  let css = styleBackgrounds.get(key);
  if (!css) {
    css = BACKGROUND_STYLES.map((s) => cssBackground(resolveBackground(s.background, theme)) ?? "transparent");
    styleBackgrounds.set(key, css);
  }
  return css;
}

/** Background Styles: twelve styles of the theme, on the master (or, in master view, on the design edited). */
export function backgroundStyles(ctx: EditorTabContext, size: "small" | "large"): ReactNode {
  const { store, state, t } = ctx;
  const css = styleBackgroundsOf(currentTheme(ctx));
  const items: GalleryItem[] = BACKGROUND_STYLES.map((s, i) => ({
    id: s.id,
    label: t("dravo.bg.styleN", { n: s.n }),
    preview: <span data-testid="bg-style" className="block border border-ui-border" style={{ width: 50, height: 32, background: css[i] }} />,
  }));
  const pick = (id: string) => {
    const style = BACKGROUND_STYLES.find((s) => s.id === id);
    if (!style) return;
    if (state.masterView) {
      const target = backgroundTarget(store);
      if (target) void setBackgroundOf(store, target, style.background);
    } else void setMasterBackgroundStyle(store, style.background);
  };
  return (
    <Gallery key={`bgStyles-${size}`} label={t("dravo.bg.styles")} variant="dropdown" size={size} icon={icon("bgStyles", size === "large" ? 22 : 16)}
      columns={4} itemSize={{ width: 56, height: 40 }} hideLabels items={items} disabled={!state.pres} onPick={pick} />
  );
}

export function slideSizeMenu(ctx: EditorTabContext): ReactNode {
  const { store, state, t } = ctx;
  const size = state.pres?.slideSize;
  const entries: MenuEntry[] = [
    ...SIZE_PRESETS.map((p) => ({ id: `size-${p.id}`, label: t(p.labelKey), checked: sameSize(size, p.size), onSelect: () => void setSlideSize(store, p.size) })),
    { separator: true },
    { id: "size-custom", label: t("dravo.size.customDots"), onSelect: () => void openDialog(store, { kind: "slideSize" }) },
  ];
  return <MenuButton key="slideSize" size="large" label={t("dravo.size.label")} icon={icon("slideSize", 22)} disabled={!state.pres} menu={entries} />;
}

export function formatBackgroundToggle(ctx: EditorTabContext): ReactNode {
  const { store, state, t } = ctx;
  return (
    <RibbonButton key="bgFormat" size="large" label={t("dravo.bg.format")} icon={icon("bgFormat", 22)} pressed={state.bgPane} disabled={!state.pres}
      onClick={() => toggleBgPane(store)} />
  );
}

/** The four colour variants of the current theme. */
function variantsGallery(ctx: EditorTabContext): ReactNode {
  const { store, state, t } = ctx;
  const pres = state.pres;
  const theme = currentTheme(ctx);
  const variants = theme ? themeVariants(theme, builtinThemes(state.themes)) : [];
  const items: GalleryItem[] = pres && theme
    ? variants.map((colors, k) => ({
        id: `variant${k + 1}`,
        label: t("dravo.design.variantN", { n: k + 1 }),
        preview: <ThemeThumb pres={pres} theme={{ ...theme, colors }} />,
      }))
    : [];
  const k = variants.findIndex((v) => schemesEqual(v, theme?.colors));
  return (
    <Keep key="variants" deps={[t, pres?.layouts, pres?.master, pres?.slideSize, theme, state.themes]}>
      <span data-testid="variants-gallery">
        <GalleryGrid label={t("dravo.design.variants")} items={items} selected={k >= 0 ? `variant${k + 1}` : undefined} hideLabels
          itemSize={{ width: 72, height: 48 }} disabled={!pres}
          onPick={(id) => {
            const v = variants[Number(id.slice("variant".length)) - 1];
            if (v) void setThemeColors(store, v);
          }} />
      </span>
    </Keep>
  );
}

export const designTab: EditorTabBuilder = (ctx) => {
  const { t } = ctx;
  return {
    id: "design",
    label: t("tab.design"),
    groups: [
      { label: t("dravo.design.themes"), items: [themesGallery(ctx, "inline"), <ThemeFilesMenu key="themeFiles" ctx={ctx} />] },
      {
        label: t("dravo.design.variants"),
        items: [variantsGallery(ctx), <TightColumn key="schemes">{colorsMenu(ctx)}{fontsMenu(ctx)}{effectsMenu(ctx)}</TightColumn>],
      },
      { label: t("dravo.design.customize"), items: [slideSizeMenu(ctx), formatBackgroundToggle(ctx), backgroundStyles(ctx, "large")] },
    ],
  };
};
