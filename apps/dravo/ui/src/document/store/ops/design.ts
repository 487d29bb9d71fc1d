// The design: themes and their colour, font and effect schemes, designs
// taken from other files, the slide size and backgrounds.
import { Cmd, type Background, type BackgroundTarget, type ColorScheme, type DravoCommand, type EffectStyle, type Either, type FontScheme, type SlideSize } from "../../../platform/model/generated";
import type { StoreCore } from "../store_core";
import { currentSlide, runAfterEdit } from "./context";

export async function applyTheme(store: StoreCore, id: string): Promise<void> {
  await runAfterEdit(store, Cmd.applyTheme({ theme: { kind: "builtin", value: id } }));
}

export async function setThemeColors(store: StoreCore, colors: ColorScheme): Promise<void> {
  await store.run(Cmd.setThemeColors({ colors }));
}

export async function setThemeFonts(store: StoreCore, fonts: FontScheme): Promise<void> {
  await store.run(Cmd.setThemeFonts({ fonts }));
}

export async function setThemeEffects(store: StoreCore, name: string, effectStyles: EffectStyle[]): Promise<void> {
  const theme = store.getState().pres?.theme as { format?: { effectStyles?: unknown } } | undefined;
  if (JSON.stringify(theme?.format?.effectStyles) === JSON.stringify(effectStyles)) return;
  await store.run(Cmd.setThemeEffects({ name, effectStyles }));
}

export async function importDesign(store: StoreCore, file: { bytesBase64: string }): Promise<void> {
  await runAfterEdit(store, Cmd.importDesign({ bytesBase64: file.bytesBase64 }));
}

/** A new slide size: asked about first ("slideScale") when any slide has shapes. */
export async function setSlideSize(store: StoreCore, size: SlideSize): Promise<void> {
  const pres = store.getState().pres;
  if (!pres) return;
  if (pres.slideSize && pres.slideSize.width === size.width && pres.slideSize.height === size.height) return;
  if (pres.slides.some((s) => (s.shapes ?? []).length > 0)) {
    store.set({ dialog: { kind: "slideScale", size } });
    return;
  }
  await store.run(Cmd.setSlideSize({ size }));
}

/** The answer to the "slideScale" question. */
export async function applySlideSize(store: StoreCore, size: SlideSize, scale: "maximize" | "fit"): Promise<void> {
  store.set({ dialog: null });
  await store.run(Cmd.setSlideSize({ size, scale }));
}

/** Where background changes go: the master or layout edited, else the current slide. */
export function backgroundTarget(store: StoreCore): BackgroundTarget | null {
  const s = store.getState();
  if (s.masterView?.kind === "master") return { kind: "master" };
  if (s.masterView?.kind === "layout") return { kind: "layout", value: s.masterView.layout } as BackgroundTarget;
  return s.current === null || !currentSlide(store) ? null : { kind: "slides", value: [s.current] };
}

export async function setBackgroundOf(store: StoreCore, target: BackgroundTarget, fill: Background | null, hideMasterShapes?: boolean): Promise<void> {
  const hide = target.kind !== "master" && hideMasterShapes !== undefined ? { hideMasterShapes } : {};
  await store.run(Cmd.setBackground({ target, fill, ...hide }));
}

/** A background style on the master, the current slide's own background dropped; one step. */
export async function setMasterBackgroundStyle(store: StoreCore, fill: Background): Promise<void> {
  const slide = currentSlide(store);
  const commands = [Cmd.setBackground({ target: { kind: "master" }, fill })];
  if (slide?.background) commands.push(Cmd.setBackground({ target: { kind: "slides", value: [slide.id] }, fill: null }));
  await store.run(commands.length === 1 ? commands[0] : Cmd.compound({ commands }));
}

export async function setBackgroundPictureFile(
  store: StoreCore,
  target: BackgroundTarget,
  file: { type: string; bytesBase64: string },
  options: { tile: boolean; transparency: number },
): Promise<void> {
  if (file.type !== "" && !file.type.startsWith("image/")) {
    store.pushError(store.translate("dravo.bg.notPicture"));
    return;
  }
  await store.run(
    Cmd.setBackgroundPicture({
      target,
      contentType: file.type === "" ? "image/png" : file.type,
      bytesBase64: file.bytesBase64,
      tile: options.tile,
      transparency: options.transparency,
    }),
  );
}

/** A slide's own background as the background form the commands take (a plain fill wrapped); null for none. */
export function ownBackground(own: Either | null | undefined): Background | null {
  if (!own) return null;
  if (own.kind === "none" || own.kind === "solid") return { kind: "fill", value: own };
  return own;
}

/**
 * The current slide's background (its own, else its layout's, else the
 * master's) made the master's, with every layout's and every slide's own
 * background removed and every slide hiding the master's graphics as the
 * current slide does; one step.
 */
export async function applyBackgroundToAll(store: StoreCore): Promise<void> {
  const pres = store.getState().pres;
  const slide = currentSlide(store);
  if (!pres || !slide) return;
  const layouts = pres.layouts ?? [];
  const layout = layouts.find((l) => l.kind === slide.layout);
  const spread = ownBackground(slide.background) ?? layout?.background ?? pres.master?.background ?? null;
  const commands: DravoCommand[] = [];
  if (spread) commands.push(Cmd.setBackground({ target: { kind: "master" }, fill: spread }));
  for (const l of layouts) if (l.background) commands.push(Cmd.setBackground({ target: { kind: "layout", value: l.kind }, fill: null }));
  commands.push(
    Cmd.setBackground({
      target: { kind: "slides", value: pres.slides.map((s) => s.id) },
      fill: null,
      hideMasterShapes: slide.showMasterShapes === false,
    }),
  );
  await store.run(Cmd.compound({ commands }));
}
