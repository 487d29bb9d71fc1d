// The View tab (views, what the slide shows, the show, zoom, language and
// help) and the Slide Show tab (starting the show, custom shows, set-up,
// hidden slides, rehearsal and recording, the document's show switches and
// the screen the show goes to).

import { useEffect, useState } from "react";

import { CheckBox, MenuButton, RibbonButton, Stack } from "../controls/Controls";
import type { PageHost } from "../../platform/host/types";
import type { Translate } from "../../platform/i18n/translator";
import type { ShowSettings } from "../../platform/model/generated";
import { invoke } from "../../platform/native/bridge";
import { languageGroup } from "../ribbon/language_group";
import { syntheticShortcut } from "../controls/combo";
import { LocalSettings } from "../../platform/settings/local";
import { toggleHidden } from "../../document/store/ops/slides";
import {
  DEFAULT_SHOW_SETTINGS, openDialog, requestShow, setShowSettings, setView, setZoom, toggleGrid, toggleGuides, toggleNotes, toggleRuler, viewProps,
} from "../../document/store/ops/view";
import type { PageView } from "../../document/store/state";
import { closeMasterView, openMasterView } from "../../document/store/master/master_ops";
import { EditorIcon, type EditorIconName } from "../controls/editor_icons";
import type { MenuEntry } from "../controls/Menu";
import { desktopScreens, detectBrowserScreens, monitorChoiceName, screenDetailsAvailable, screenItemLabel, type ScreenEntry } from "./monitors";
import type { EditorTabBuilder, EditorTabContext } from "./tab_context";

export const ZOOM_FACTORS: readonly number[] = [0.5, 0.75, 1, 1.25, 1.5, 2];

/** A zoom factor as the zoom box shows it. */
export const zoomText = (factor: number): string => `${Math.round(factor * 100)} %`;

/** Presenter view is offered off mobile hosts, on the desktop or where windows can be opened. */
export function presenterOffered(host: PageHost | null): boolean {
  if (!host || host.mobile) return false;
  return host.kind === "desktop" || typeof globalThis.open === "function";
}

const icon = (name: EditorIconName) => <EditorIcon name={name} size={22} />;

function zoomOf(ctx: EditorTabContext): number | "fit" {
  return ctx.actions.zoom ?? ctx.state.zoom;
}

function onZoom(ctx: EditorTabContext, zoom: number | "fit"): void {
  if (ctx.actions.onZoom) ctx.actions.onZoom(zoom);
  else setZoom(ctx.store, zoom);
}

const present = (ctx: EditorTabContext, fromStart: boolean) =>
  ctx.actions.onPresent ? ctx.actions.onPresent(fromStart) : void syntheticShortcut(fromStart ? "F5" : "Shift+F5");
const presenterView = (ctx: EditorTabContext) => (ctx.actions.onPresenterView ? ctx.actions.onPresenterView() : void syntheticShortcut("Alt+F5"));

function showButtons(ctx: EditorTabContext) {
  const { t, flags } = ctx;
  return [
    <RibbonButton key="fromStart" size="large" label={t("dravo.fromBeginning")} icon="present" shortcut="F5" disabled={!flags.hasSlide} onClick={() => present(ctx, true)} />,
    <RibbonButton key="fromCurrent" size="large" label={t("dravo.fromCurrent")} icon="presentCurrent" shortcut="Shift+F5" disabled={!flags.hasSlide} onClick={() => present(ctx, false)} />,
  ];
}

function presenterButton(ctx: EditorTabContext) {
  if (!presenterOffered(ctx.host)) return null;
  return (
    <RibbonButton key="presenter" size="large" label={ctx.t("dravo.presenterView")} icon="presentCurrent" shortcut="Alt+F5" tooltip={ctx.t("dravo.presenterTip")}
      disabled={!ctx.flags.hasSlide} onClick={() => presenterView(ctx)} />
  );
}

function ZoomBox({ ctx }: { ctx: EditorTabContext }) {
  const { t } = ctx;
  const zoom = zoomOf(ctx);
  const value = zoom === "fit" ? "fit" : String(zoom);
  const known = zoom === "fit" || ZOOM_FACTORS.includes(zoom);
  return (
    <select aria-label={t("group.zoom")} className="h-6 w-24 rounded border border-ui-border bg-ui-panel pl-0.5 pr-0 text-[11px]" value={value}
      onChange={(e) => onZoom(ctx, e.currentTarget.value === "fit" ? "fit" : Number(e.currentTarget.value))}>
      <option value="fit">{t("dravo.fit")}</option>
      {ZOOM_FACTORS.map((f) => <option key={f} value={String(f)}>{zoomText(f)}</option>)}
      {!known && <option value={value}>{zoomText(zoom)}</option>}
    </select>
  );
}

export const viewTab: EditorTabBuilder = (ctx) => {
  const { store, t, state, flags } = ctx;
  const props = viewProps(store);
  const inMaster = flags.inMasterView;
  const viewButton = (view: PageView, key: string, name: EditorIconName, enabled: boolean) => (
    <RibbonButton key={view} size="large" label={t(key)} icon={icon(name)} pressed={!inMaster && state.view === view} disabled={!enabled}
      onClick={() => void setView(store, view)} />
  );
  return {
    id: "view",
    label: t("tab.view"),
    groups: [
      {
        label: t("dravo.master.views"),
        items: [
          viewButton("normal", "dravo.master.normal", "normalView", true),
          viewButton("outline", "dravo.view.outline", "outlineView", flags.hasPres),
          viewButton("sorter", "dravo.view.sorter", "sorterView", flags.hasPres),
          viewButton("notesPage", "dravo.view.notesPage", "notesPageView", flags.hasSlide),
          viewButton("reading", "dravo.view.reading", "readingView", flags.hasSlide),
        ],
      },
      {
        label: t("dravo.view.masterViews"),
        items: [
          <RibbonButton key="master" size="large" label={t("dravo.master.tab")} icon={icon("master")} pressed={inMaster} disabled={!flags.hasPres}
            onClick={() => void (inMaster ? closeMasterView(store) : openMasterView(store))} />,
        ],
      },
      {
        label: t("group.show"),
        items: [
          <div key="checks" className="flex flex-col">
            <CheckBox label={t("dravo.view.ruler")} checked={props.showRuler === true} disabled={!flags.hasPres} onChange={(on) => void toggleRuler(store, on)} />
            <CheckBox label={t("dravo.view.gridlines")} shortcut="Shift+F9" checked={props.showGrid === true} disabled={!flags.hasPres} onChange={(on) => void toggleGrid(store, on)} />
            <CheckBox label={t("dravo.view.guides")} shortcut="Alt+F9" checked={props.showGuides === true} disabled={!flags.hasPres} onChange={(on) => void toggleGuides(store, on)} />
          </div>,
          <Stack key="more">
            <RibbonButton label={t("dravo.notes")} icon="textBox" showLabel tooltip={t("dravo.notesTip")} pressed={state.notesVisible} onClick={() => toggleNotes(store)} />
            <RibbonButton label={t("dravo.view.gridGuidesDots")} icon={<EditorIcon name="guides" />} showLabel disabled={!flags.hasPres}
              onClick={() => void openDialog(store, { kind: "gridGuides" })} />
          </Stack>,
        ],
      },
      { label: t("dravo.slideShow"), items: [...showButtons(ctx), presenterButton(ctx)] },
      {
        label: t("group.zoom"),
        items: [
          <Stack key="zoom">
            <ZoomBox ctx={ctx} />
            <RibbonButton label={t("dravo.fit")} icon="zoom" showLabel pressed={zoomOf(ctx) === "fit"} onClick={() => onZoom(ctx, "fit")} />
          </Stack>,
        ],
      },
      languageGroup(t("language.label")),
      {
        label: t("group.help"),
        items: [
          <RibbonButton key="shortcuts" size="large" label={t("shortcuts.title")} icon="keyboard" shortcut="Mod+/" onClick={() => void syntheticShortcut("Mod+/")} />,
        ],
      },
    ],
  };
};

/** The Monitors menu: the screens known once it is first shown, the stored choice, and detection where the browser offers it. */
export function MonitorMenu({ host, t }: { host: PageHost | null; t: Translate }) {
  const [settings] = useState(() => new LocalSettings());
  const [choice, setChoice] = useState(() => settings.audienceScreen());
  const [screens, setScreens] = useState<readonly ScreenEntry[]>([]);
  const desktop = host?.kind === "desktop";
  useEffect(() => {
    if (!desktop) return;
    let live = true;
    void desktopScreens((command) => invoke(command), t).then((list) => {
      if (live) setScreens(list);
    });
    return () => {
      live = false;
    };
  }, [desktop, t]);
  const choose = (id: string) => {
    settings.setAudienceScreen(id);
    setChoice(settings.audienceScreen());
  };
  // A stored screen that is no longer there counts as Automatic, as the show does.
  const effective = choice === "primary" || screens.some((s) => s.id === choice) ? choice : "auto";
  const entries: MenuEntry[] = [
    { id: "auto", label: t("dravo.monitor.auto"), checked: effective === "auto", onSelect: () => choose("auto") },
    { id: "primary", label: t("dravo.monitor.primary"), checked: effective === "primary", onSelect: () => choose("primary") },
    ...screens.map((s): MenuEntry => ({ id: `screen-${s.id}`, label: screenItemLabel(s), checked: effective === s.id, onSelect: () => choose(s.id) })),
  ];
  if (!desktop && screenDetailsAvailable(globalThis)) {
    entries.push({ separator: true }, {
      id: "detect", label: t("dravo.monitor.detect"),
      onSelect: () => void detectBrowserScreens(globalThis, t).then((list) => {
        if (list) setScreens(list);
      }),
    });
  }
  return (
    <MenuButton label={t("dravo.monitor.label", { name: monitorChoiceName(choice, screens, t) })} icon="presentCurrent" showLabel
      tooltip={t("dravo.monitor.tip")} menu={entries} />
  );
}

export const slideShowTab: EditorTabBuilder = (ctx) => {
  const { store, t, state, flags } = ctx;
  const pres = state.pres;
  const settings: ShowSettings = pres?.showSettings ?? DEFAULT_SHOW_SETTINGS;
  const setting = (patch: Partial<ShowSettings>) => void setShowSettings(store, { ...settings, ...patch });
  const shows = pres?.customShows ?? [];
  const customMenu: MenuEntry[] = [
    ...shows.map((s): MenuEntry => ({
      id: `show-${s.id}`, label: s.name, disabled: (s.slideIds ?? []).length === 0, onSelect: () => void requestShow(store, { customShow: s.id }),
    })),
    ...(shows.length > 0 ? [{ separator: true } as const] : []),
    { id: "customShows", label: t("dravo.custom.titleDots"), onSelect: () => void openDialog(store, { kind: "customShows" }) },
  ];
  const current = pres?.slides.find((s) => s.id === state.current);
  const { onRehearse, onRecord } = ctx.actions;
  return {
    id: "slideShow",
    label: t("dravo.tab.slideShow"),
    groups: [
      {
        label: t("dravo.startShow"),
        items: [
          ...showButtons(ctx),
          <MenuButton key="custom" size="large" label={t("dravo.custom.menu")} icon={icon("customShow")} disabled={!flags.hasPres} menu={customMenu} />,
        ],
      },
      {
        label: t("dravo.setUp"),
        items: [
          <RibbonButton key="setUp" size="large" label={t("dravo.setup.titleDots")} icon={icon("setUpShow")} disabled={!flags.hasPres}
            onClick={() => void openDialog(store, { kind: "setUpShow" })} />,
          <RibbonButton key="hide" size="large" label={t("dravo.hideSlide")} icon={icon("hideSlide")} pressed={current?.hidden === true}
            disabled={!flags.hasSlide || flags.inMasterView}
            onClick={() => void toggleHidden(store, state.view === "sorter" ? state.slideSel : undefined)} />,
          <RibbonButton key="rehearse" size="large" label={t("dravo.rehearse")} icon={icon("rehearse")} disabled={!flags.hasSlide || !onRehearse}
            onClick={() => onRehearse?.(true)} />,
          <MenuButton key="record" size="large" label={t("dravo.record")} icon={icon("record")} tooltip={t("dravo.recordTip")} disabled={!flags.hasSlide || !onRecord}
            menu={[
              { id: "fromCurrent", label: t("dravo.recordFromCurrent"), onSelect: () => onRecord?.(false) },
              { id: "fromStart", label: t("dravo.recordFromStart"), onSelect: () => onRecord?.(true) },
            ]} />,
          <div key="switches" className="flex flex-col">
            <CheckBox label={t("dravo.playNarrations")} checked={settings.withoutNarration !== true} disabled={!flags.hasPres}
              onChange={(on) => setting({ withoutNarration: !on })} />
            <CheckBox label={t("dravo.useTimings")} checked={settings.useTimings !== false} disabled={!flags.hasPres} onChange={(on) => setting({ useTimings: on })} />
            <CheckBox label={t("dravo.showMediaControls")} checked={settings.showMediaControls !== false} disabled={!flags.hasPres}
              onChange={(on) => setting({ showMediaControls: on })} />
          </div>,
        ],
      },
      {
        label: t("dravo.monitors"),
        items: [<MonitorMenu key="monitor" host={ctx.host} t={t} />, presenterButton(ctx)],
      },
    ],
  };
};
