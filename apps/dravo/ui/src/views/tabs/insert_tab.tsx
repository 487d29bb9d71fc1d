// The Insert tab: slides, tables, pictures, shapes and charts, links and
// actions, video and audio, and the text group (text box, header and
// footer, date and slide number fields).

import { useRef, type ReactNode } from "react";

import { MenuButton, RibbonButton, Stack } from "../controls/Controls";
import { readPickedFile } from "../../platform/files/read_file";
import type { EditorStore } from "../../document/store/editor_store";
import { insertField } from "../../document/store/ops/edit";
import { insertMedia, insertPicture } from "../../document/store/ops/media";
import { setDrawMode, insertChoice } from "../../document/store/ops/drawing";
import { openDialog } from "../../document/store/ops/view";
import { EditorIcon } from "../controls/editor_icons";
import { FilePicker } from "../controls/FilePicker";
import { Keep } from "../controls/keep";
import { mediaTypeOf } from "./media_type";
import { newSlideButton } from "./home_tab";
import { shapeMenu } from "./shape_gallery";
import { TableInsertControl } from "./table_tabs";
import type { EditorTabBuilder } from "./tab_context";


/** A large button that opens a hidden file input; the input is emptied at once so the same file can be chosen again. */
function FileButton({ label, icon, tooltip, disabled, testId, accept, onFile }: {
  label: string; icon: ReactNode; tooltip?: string; disabled: boolean; testId: string; accept: string; onFile: (file: File) => void;
}) {
  const input = useRef<HTMLInputElement>(null);
  return (
    <>
      <RibbonButton size="large" label={label} icon={icon} tooltip={tooltip} disabled={disabled} onClick={() => input.current?.click()} />
      <FilePicker ref={input} testId={testId} accept={accept} onFile={onFile} />
    </>
  );
}

function SpeakerGlyph() {
  return (
    <svg viewBox="0 0 20 20" width={24} height={24} fill="none" stroke="currentColor" strokeWidth={1.3} strokeLinecap="round" strokeLinejoin="round" aria-hidden="true">
      <path d="M3 8h3l4-3.5v11L6 12H3zM13 7.5a3.5 3.5 0 0 1 0 5M15.5 5a7 7 0 0 1 0 10" />
    </svg>
  );
}

function LinkGlyph() {
  return (
    <svg viewBox="0 0 20 20" width={22} height={22} fill="none" stroke="currentColor" strokeWidth={1.3} strokeLinecap="round" strokeLinejoin="round" aria-hidden="true">
      <path d="M8.5 11.5a3 3 0 0 0 4.2 0l3-3a3 3 0 0 0-4.2-4.2l-1 1M11.5 8.5a3 3 0 0 0-4.2 0l-3 3a3 3 0 0 0 4.2 4.2l1-1" />
    </svg>
  );
}

function ChartGlyph() {
  return (
    <svg viewBox="0 0 20 20" width={22} height={22} fill="none" stroke="currentColor" strokeWidth={1.3} strokeLinecap="round" strokeLinejoin="round" aria-hidden="true">
      <path d="M3 17h14M5 17V10h3v7M9.5 17V5h3v12M14 17v-5h3v5" />
    </svg>
  );
}

export const insertTab: EditorTabBuilder = (ctx) => {
  const { store, state, t, flags } = ctx;
  const noSlide = !flags.hasSlide;
  const noSlideOrMaster = noSlide || flags.inMasterView;
  const media = (file: File) => {
    const type = mediaTypeOf(file.name, file.type);
    if (!type) return store.pushError(t("dravo.media.unsupported", { name: file.name }));
    readPickedFile(store, file, (b64) => void insertMedia(store, type, b64));
  };
  // Every control here reads only these.
  const deps = [t, flags.hasPres, noSlide, noSlideOrMaster, flags.selected, flags.editing, state.recentShapes, state.drawMode,
    state.pres?.layouts, state.pres?.master, state.pres?.theme, state.pres?.slideSize];
  const groups = [
      { label: t("dravo.slides"), items: [newSlideButton(ctx)] },
      {
        label: t("dravo.tables"),
        items: [
          <TableInsertControl key="table" store={store} t={t} disabled={noSlide} />,
        ],
      },
      {
        label: t("dravo.images"),
        items: [
          <FileButton key="picture" label={t("dravo.picture")} icon="image" tooltip={t("dravo.insertPicture")} disabled={noSlide}
            testId="image-input" accept="image/png,image/jpeg,image/gif"
            onFile={(file) => readPickedFile(store, file, (b64) => void insertPicture(store, file.type || "image/png", b64))} />,
        ],
      },
      {
        label: t("dravo.illustrations"),
        items: [
          <MenuButton key="shapes" size="large" label={t("dravo.shapes")} icon="shapes" disabled={noSlide}
            menu={shapeMenu(store, state.recentShapes, ctx.services.paths)} />,
          <RibbonButton key="chart" size="large" label={t("dravo.chart.insert")} icon={<ChartGlyph />} tooltip={t("dravo.chart.insertTip")}
            disabled={noSlideOrMaster} onClick={() => void openDialog(store, { kind: "insertChart" })} />,
        ],
      },
      {
        label: t("dravo.links"),
        items: [
          <RibbonButton key="link" size="large" label={t("dravo.link.insert")} icon={<LinkGlyph />} shortcut="Mod+K"
            disabled={noSlide || (flags.selected < 1 && !flags.editing)} onClick={() => void openDialog(store, { kind: "link" })} />,
          <RibbonButton key="action" size="large" label={t("dravo.action.insert")} icon={<EditorIcon name="select" size={22} />}
            disabled={flags.selected < 1} onClick={() => void openDialog(store, { kind: "action" })} />,
        ],
      },
      {
        label: t("dravo.media.group"),
        items: [
          <FileButton key="video" label={t("dravo.media.video")} icon="present" tooltip={t("dravo.media.videoTip")} disabled={noSlideOrMaster}
            testId="video-input" accept="video/mp4,video/webm,video/ogg,.mp4,.webm,.ogv,.m4v" onFile={media} />,
          <FileButton key="audio" label={t("dravo.media.audio")} icon={<SpeakerGlyph />} tooltip={t("dravo.media.audioTip")} disabled={noSlideOrMaster}
            testId="audio-input" accept="audio/mpeg,audio/wav,audio/ogg,audio/mp4,.mp3,.wav,.ogg,.m4a" onFile={media} />,
        ],
      },
      {
        label: t("dravo.text"),
        items: [
          <TextBoxButton key="textBox" store={store} label={t("dravo.shape.textBox")} tooltip={t("dravo.shape.textBoxTip")}
            pressed={state.drawMode === "textBox"} disabled={noSlide} />,
          <RibbonButton key="hf" size="large" label={t("dravo.hf.titleDots")} icon={<EditorIcon name="headerFooter" size={22} />} disabled={noSlide}
            onClick={() => void openDialog(store, { kind: "headerFooter" })} />,
          <Stack key="fields">
            <RibbonButton label={t("dravo.hf.insertDate")} icon={<EditorIcon name="dateTime" />} showLabel tooltip={t("dravo.hf.insertFieldTip")}
              disabled={noSlide} onClick={() => void insertField(store, { kind: "dateTime", value: { format: 1 } })} />
            <RibbonButton label={t("dravo.hf.insertNumber")} icon={<EditorIcon name="slideNumber" />} showLabel tooltip={t("dravo.hf.insertFieldTip")}
              disabled={noSlide} onClick={() => void insertField(store, { kind: "slideNumber" })} />
          </Stack>,
        ],
      },
  ];
  return {
    id: "insert",
    label: t("tab.insert"),
    groups: groups.map((g) => ({ ...g, items: [<Keep key="kept" deps={deps}>{g.items}</Keep>] })),
  };
};

/** The Text box toggle: by keyboard the box goes in at once, by pointer drawing is armed (or disarmed). */
function TextBoxButton({ store, label, tooltip, pressed, disabled }: { store: EditorStore; label: string; tooltip: string; pressed: boolean; disabled: boolean }) {
  const keyboard = useRef(false);
  return (
    <span className="inline-flex" onClickCapture={(e) => void (keyboard.current = e.detail === 0)}>
      <RibbonButton size="large" label={label} icon="textBox" tooltip={tooltip} pressed={pressed} disabled={disabled}
        onClick={() => {
          if (keyboard.current) void insertChoice(store, "textBox");
          else void setDrawMode(store, pressed ? null : "textBox");
        }} />
    </span>
  );
}
