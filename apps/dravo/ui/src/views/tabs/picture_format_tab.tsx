// The Picture Format tab (Picture Tools), for selections of pictures only:
// corrections, recolouring and transparency, picture styles, border and
// shadow, reset, crop and alternative text. The galleries draw the first
// picture with each item's change, through the renderer's picture filters.

import { useId } from "react";

import { GalleryGrid, MenuButton, RibbonButton, Stack } from "../controls/Controls";
import type { Translate } from "../../platform/i18n/translator";
import type { Line, PicturePatch, PictureProps, Shape } from "../../platform/model/generated";
import type { ColorValue } from "../pickers/color";
import { ColorPicker } from "../pickers/ColorPicker";
import { paletteOf } from "../../render/scene/colour";
import { colourMatrix, cssFilter, MISSING_PICTURE_GREY } from "../../render/scene/picture";
import type { EditorStore } from "../../document/store/editor_store";
import { applyPictureStyle, resetPicture, setPictureBorder, setPictureProps } from "../../document/store/ops/media";
import { commitCrop, startCrop } from "../../document/store/ops/points";
import { openDialog } from "../../document/store/ops/view";
import { EditorIcon } from "../controls/editor_icons";
import type { MenuEntry } from "../controls/Menu";
import { Keep } from "../controls/keep";
import {
  BORDER_WEIGHTS_PT, borderColour, borderColourLine, borderWeightLine, correctionItems, correctionLabel, currentCorrection, currentRecolor,
  PICTURE_STYLES, recolorPresets, SHADOW_PRESETS, shadowMatches, stylePreview, TRANSPARENCY_PRESETS, transparencyLabel, weightChecked,
  type PictureStyle,
} from "./picture_presets";
import type { EditorTabBuilder, EditorTabContext } from "./tab_context";
import { selectedOf } from "./tab_set";

type PictureShape = Shape & { kind: { kind: "picture"; value: { media: number; props?: PictureProps } } };

/** The first picture drawn at a size with its properties (no shadow) and a change applied. */
export function PicturePreview({ url, props, change, width, height, style }: {
  url: string | undefined; props: PictureProps | undefined; change: PicturePatch; width: number; height: number;
  style?: PictureStyle;
}) {
  const id = useId().replace(/:/g, "");
  const p = { ...(props ?? {}), ...change, shadow: undefined } as PictureProps;
  const matrix = colourMatrix(p.recolor);
  const filter = cssFilter(matrix ? { ...p, recolor: { kind: "none" } } : p);
  const look = style ? stylePreview(style) : {};
  const frame = {
    width, height, display: "block", overflow: "hidden",
    borderRadius: look.radius, clipPath: look.clip,
    boxSizing: "border-box" as const,
    border: look.border ? `${look.border.width}px solid #${look.border.colour}` : undefined,
  };
  const shadow = look.shadow ? `drop-shadow(${look.shadow.dx}px ${look.shadow.dy}px ${look.shadow.blur}px rgba(0, 0, 0, ${look.shadow.alpha}))` : undefined;
  return (
    <span style={{ display: "inline-block", filter: shadow }} data-preview="">
      <span style={frame}>
        {url ? (
          <svg width="100%" height="100%" aria-hidden="true">
            {matrix && <defs><filter id={`rc${id}`} colorInterpolationFilters="sRGB"><feColorMatrix type="matrix" values={matrix} /></filter></defs>}
            <image href={url} width="100%" height="100%" preserveAspectRatio="xMidYMid slice"
              filter={matrix ? `url(#rc${id})` : undefined} style={filter ? { filter } : undefined} />
          </svg>
        ) : (
          <span style={{ display: "block", width: "100%", height: "100%", background: MISSING_PICTURE_GREY }} />
        )}
      </span>
    </span>
  );
}

const CHECKERBOARD = "repeating-conic-gradient(#cbd5e1 0% 25%, #ffffff 0% 50%) 0 0 / 8px 8px";

function CorrectionsMenu({ t, url, props, onPick }: { t: Translate; url?: string; props?: PictureProps; onPick: (patch: PicturePatch) => void }) {
  const items = correctionItems();
  return (
    <div data-testid="pic-corrections" className="flex flex-col gap-1">
      <div className="px-1 text-[11px] text-ui-muted">{t("dravo.pic.brightnessContrast")}</div>
      <GalleryGrid label={t("dravo.pic.brightnessContrast")} columns={5} itemSize={{ width: 60, height: 44 }} hideLabels autoFocus
        selected={currentCorrection(props)}
        items={items.map((i) => ({
          id: i.id, label: correctionLabel(t, i),
          preview: <PicturePreview url={url} props={props} change={{ brightness: i.brightness, contrast: i.contrast }} width={52} height={36} />,
        }))}
        onPick={(id) => {
          const i = items.find((x) => x.id === id);
          if (i) onPick({ brightness: i.brightness, contrast: i.contrast });
        }} />
    </div>
  );
}

function ColorMenu({ t, url, props, presets, onPick }: {
  t: Translate; url?: string; props?: PictureProps; presets: ReturnType<typeof recolorPresets>; onPick: (patch: PicturePatch) => void;
}) {
  return (
    <div data-testid="pic-color" className="flex flex-col gap-1">
      <div className="px-1 text-[11px] text-ui-muted">{t("dravo.pic.recolor")}</div>
      <GalleryGrid label={t("dravo.pic.recolor")} columns={6} itemSize={{ width: 52, height: 40 }} hideLabels autoFocus
        selected={currentRecolor(presets, props)}
        items={presets.map((p) => ({
          id: p.id, label: t(p.labelKey, p.params),
          preview: <PicturePreview url={url} props={props} change={{ recolor: p.recolor }} width={44} height={32} />,
        }))}
        onPick={(id) => {
          const p = presets.find((x) => x.id === id);
          if (p) onPick({ recolor: p.recolor });
        }} />
      <div className="px-1 text-[11px] text-ui-muted">{t("dravo.pic.transparency")}</div>
      <GalleryGrid label={t("dravo.pic.transparency")} columns={6} itemSize={{ width: 52, height: 40 }} hideLabels
        selected={String(props?.transparency ?? 0)}
        items={TRANSPARENCY_PRESETS.map((v) => ({
          id: String(v), label: transparencyLabel(t, v),
          preview: <span style={{ background: CHECKERBOARD, display: "inline-block" }}>
            <PicturePreview url={url} props={props} change={{ transparency: v }} width={44} height={32} />
          </span>,
        }))}
        onPick={(id) => onPick({ transparency: Number(id) })} />
    </div>
  );
}

function weightsMenu(store: EditorStore, line: Line | undefined, t: Translate): MenuEntry[] {
  return BORDER_WEIGHTS_PT.map((pt) => ({
    id: `weight-${pt}`, label: t("dravo.pen.pt", { n: String(pt) }), checked: weightChecked(line, pt),
    onSelect: () => void setPictureBorder(store, borderWeightLine(line, pt)),
  }));
}

function shadowMenu(store: EditorStore, props: PictureProps | undefined, t: Translate): MenuEntry[] {
  return SHADOW_PRESETS.map((s) => ({
    id: `shadow-${s.id}`, label: t(s.labelKey), checked: shadowMatches(s, props), onSelect: () => void setPictureProps(store, { shadow: s.shadow }),
  }));
}

export const pictureFormatTab: EditorTabBuilder = (ctx: EditorTabContext) => {
  const { store, state, t } = ctx;
  const pictures = selectedOf(state).filter((s): s is PictureShape => s.kind.kind === "picture");
  const first = pictures[0];
  const single = pictures.length === 1 && state.selection.length === 1 ? first : undefined;
  const props = first?.kind.value.props;
  const url = first ? store.mediaUrl(first.kind.value.media) : undefined;
  const line = first?.line;
  const theme = state.pres?.theme;
  const presets = recolorPresets(theme);
  const cropping = !!single && state.crop === single.id;
  const pictureDeps = [t, first?.id, props, url, state.mediaVersion, theme];
  return {
    id: "pictureFormat",
    label: t("dravo.pic.tab"),
    groups: [
      {
        label: t("dravo.pic.adjust"),
        items: [
          <Keep key="adjust" deps={[...pictureDeps, single?.id]}>
            <MenuButton size="large" label={t("dravo.pic.corrections")} icon={<EditorIcon name="corrections" size={22} />}
              menu={(close) => <CorrectionsMenu t={t} url={url} props={props} onPick={(patch) => (close(), void setPictureProps(store, patch))} />} />
            <MenuButton size="large" label={t("dravo.pic.color")} icon={<EditorIcon name="color" size={22} />}
              menu={(close) => <ColorMenu t={t} url={url} props={props} presets={presets} onPick={(patch) => (close(), void setPictureProps(store, patch))} />} />
            <Stack>
              <RibbonButton label={t("dravo.changePictureDots")} icon={<EditorIcon name="change" />} showLabel disabled={!single}
                onClick={() => single && void openDialog(store, { kind: "replacePicture", shape: single.id })} />
              <MenuButton label={t("dravo.pic.resetMenu")} icon={<EditorIcon name="reset" />} showLabel menu={[
                { id: "reset", label: t("dravo.pic.reset"), onSelect: () => void resetPicture(store, false) },
                { id: "resetSize", label: t("dravo.pic.resetSize"), onSelect: () => void resetPicture(store, true) },
              ]} />
            </Stack>
          </Keep>,
        ],
      },
      {
        label: t("dravo.pic.styles"),
        items: [
          <Keep key="styles" deps={[...pictureDeps, line]}>
            <div data-testid="pic-styles">
              <GalleryGrid label={t("dravo.pic.styles")} columns={5} itemSize={{ width: 44, height: 26 }} hideLabels
                items={PICTURE_STYLES.map((s) => ({
                  id: s.id, label: t(`dravo.pic.style.${s.id}`),
                  preview: <PicturePreview url={url} props={props} change={{}} width={36} height={20} style={s} />,
                }))}
                onPick={(id) => {
                  const s = PICTURE_STYLES.find((x) => x.id === id);
                  if (s) void applyPictureStyle(store, s);
                }} />
            </div>
            <Stack>
              <ColorPicker label={t("dravo.pic.border")} kind="fill" value={borderColour(line) as ColorValue | undefined} theme={paletteOf(theme)}
                onSelect={(c) => void setPictureBorder(store, borderColourLine(line, c))} />
              <MenuButton label={t("dravo.pic.weight")} icon={<EditorIcon name="border" />} menu={weightsMenu(store, line, t)} />
              <MenuButton label={t("dravo.pic.shadow")} icon={<EditorIcon name="shadow" />} showLabel menu={shadowMenu(store, props, t)} />
            </Stack>
          </Keep>,
        ],
      },
      {
        label: t("dravo.pic.size"),
        items: [
          <Keep key="size" deps={[t, single?.id, cropping]}>
            <RibbonButton size="large" label={t("dravo.pic.crop")} icon={<EditorIcon name="crop" size={22} />} tooltip={t("dravo.pic.cropTip")}
              pressed={cropping} disabled={!single} onClick={() => (cropping ? void commitCrop(store) : void startCrop(store))} />
            <RibbonButton size="large" label={t("dravo.altTextDots")} icon="textBox" disabled={!single}
              onClick={() => single && void openDialog(store, { kind: "alt", shape: single.id })} />
          </Keep>,
        ],
      },
    ],
  };
};
