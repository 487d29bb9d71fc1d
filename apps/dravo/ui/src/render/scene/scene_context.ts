// What a slide's nodes are built with: the inputs a scene is given and the
// context made of them (the deck through its layout's colour map, the
// palette, the table styles, the prompts' words).
import type { Shape, Slide, TableStyleDef, Theme, ThemeColorSlot } from "../../platform/model/generated";
import type { shapeQueryOf } from "../geometry/shape_path_cache";
import { builtInTableStylesOnDemand } from "./builtin_table_styles_loader";
import { paletteOf, type Palette } from "./colour";
import { MappedColours, slotMapKey, slotMapOf, type SlotMap } from "./colour_map";
import { layoutOf, slideDeck, slideNumberOf, type Deck, type DesignView } from "./deck";
import { canvasMeasure, type Measure } from "./text_style";

export interface PathSource {
  get(q: NonNullable<ReturnType<typeof shapeQueryOf>>): unknown;
  /** Where given, rises with every change of what the source holds. */
  readonly version?: number;
}

export interface SceneInputs {
  deck: Deck;
  slide: Slide;
  media: { get(id: number): string | undefined } | ReadonlyMap<number, string>;
  interactive?: boolean;
  hiddenText?: number | null;
  hiddenCell?: { row: number; col: number } | null;
  /** The built-in table styles; the loaded ones by default (none before they are there). */
  builtInTableStyles?: readonly TableStyleDef[];
  overrides?: ReadonlyMap<number, Shape>;
  prompts?: boolean;
  design?: DesignView;
  paths?: PathSource;
  measure?: Measure;
  now?: Date;
  language?: string;
  translate?: (key: string) => string;
  /**
   * Stands for changes the inputs went through in place (media arrived,
   * fonts loaded). Outlines that arrive need none: each node is made again
   * when what the outline source holds for its shape is no longer what it
   * was drawn with.
   */
  revision?: string | number;
}

export interface SceneContext {
  deck: Deck;
  slide: Slide;
  palette: Palette;
  /** The slot text with no colour of its own takes: tx1 of the colour map in force. */
  textSlot: ThemeColorSlot;
  media: SceneInputs["media"];
  interactive: boolean;
  hiddenText: number | null;
  hiddenCell: { row: number; col: number } | null;
  builtInTableStyles: readonly TableStyleDef[];
  prompts: boolean;
  asMaster: boolean;
  slideNumber: number | null;
  paths: PathSource | undefined;
  measure: Measure;
  now: Date;
  language: string;
  translate: (key: string) => string;
  revision: string | number;
}

const palettes = new WeakMap<object, Palette>();
const NO_PALETTE: Palette = Object.freeze({});
function paletteFor(theme: Theme | undefined): Palette {
  if (!theme) return NO_PALETTE;
  let p = palettes.get(theme);
  if (!p) { p = paletteOf(theme); palettes.set(theme, p); }
  return p;
}

const mappedColours = new MappedColours();
const mappedDecks = new WeakMap<Deck, Map<string, Deck>>();

/** How a slide's or layout view's map turns the master's slots: null under the master's own map. */
function inheritedSlotMap(deck: Deck, slide: Slide, design: DesignView): SlotMap | null {
  if (design === "master") return null;
  return slotMapOf(deck.master?.colorMap, layoutOf(deck, slide.layout)?.colorMap);
}

/**
 * The deck a slide or layout view draws what it inherits with: where the
 * layout overrides the master's colour map, a master (text styles,
 * placeholders, shapes, background) and table styles whose colours go
 * through the layout's map. The same deck object each time for one deck
 * and map.
 */
function mappedDeck(deck: Deck, m: SlotMap | null): Deck {
  if (!m) return deck;
  const key = slotMapKey(m);
  let byMap = mappedDecks.get(deck);
  if (!byMap) { byMap = new Map(); mappedDecks.set(deck, byMap); }
  let out = byMap.get(key);
  if (!out) {
    out = { ...deck, master: deck.master ? mappedColours.of(deck.master, m) : deck.master, tableStyles: deck.tableStyles ? mappedColours.of(deck.tableStyles, m) : deck.tableStyles };
    byMap.set(key, out);
  }
  return out;
}

/** The slot tx1 stands for on a slide or design view: its layout's own map, else the master's. */
export function textSlotOf(deck: Deck, slide: Slide, design: DesignView): ThemeColorSlot {
  const layout = design === "master" ? undefined : layoutOf(deck, slide.layout);
  return layout?.colorMap?.tx1 ?? deck.master?.colorMap?.tx1 ?? "dark1";
}

const NO_TABLE_STYLES: readonly TableStyleDef[] = [];

/** What a slide's nodes are built with. */
export function sceneContextOf(inputs: SceneInputs): SceneContext {
  const own = slideDeck(inputs.deck, inputs.slide, inputs.design);
  const m = inheritedSlotMap(own, inputs.slide, inputs.design);
  const deck = mappedDeck(own, m);
  const builtIn = inputs.builtInTableStyles ?? builtInTableStylesOnDemand.current() ?? NO_TABLE_STYLES;
  return {
    deck, slide: inputs.slide, palette: paletteFor(deck.theme), textSlot: textSlotOf(deck, inputs.slide, inputs.design), media: inputs.media,
    interactive: inputs.interactive ?? false, hiddenText: inputs.hiddenText ?? null,
    hiddenCell: inputs.hiddenCell ?? null, builtInTableStyles: m && builtIn.length > 0 ? mappedColours.of(builtIn, m) : builtIn, prompts: inputs.prompts ?? false,
    asMaster: inputs.design === "master", slideNumber: slideNumberOf(inputs.deck, inputs.slide, inputs.design),
    paths: inputs.paths, measure: inputs.measure ?? canvasMeasure, now: inputs.now ?? new Date(), language: inputs.language ?? "en",
    translate: inputs.translate ?? englishPrompt, revision: inputs.revision ?? 0,
  };
}

export const PROMPT_KEYS: Record<string, string> = {
  title: "dravo.prompt.title", centeredTitle: "dravo.prompt.title", subtitle: "dravo.prompt.subtitle", body: "dravo.prompt.text",
  picture: "dravo.prompt.picture", chart: "dravo.prompt.chart", table: "dravo.prompt.table",
};

const ENGLISH_PROMPTS: Record<string, string> = {
  "dravo.prompt.title": "Click to add title", "dravo.prompt.subtitle": "Click to add subtitle", "dravo.prompt.text": "Click to add text",
  "dravo.prompt.picture": "Click icon to add picture", "dravo.prompt.chart": "Click icon to add chart", "dravo.prompt.table": "Click icon to add table",
};

const englishPrompt = (key: string) => ENGLISH_PROMPTS[key] ?? key;
