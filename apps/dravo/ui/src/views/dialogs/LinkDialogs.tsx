// Insert Hyperlink and Action Settings: a link on the text being edited
// (or the selected shapes), and what a click on the selected shapes does
// during the slide show.

import { useEffect, useId, useMemo, useRef, useState } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import type { CustomShow, Hyperlink, Slide } from "../../platform/model/generated";
import { sameValue } from "../../platform/model/same_value";
import { deckOf } from "../../render/scene/slide";
import { Thumbnail } from "../../render/scene/Thumbnail";
import type { EditorStore } from "../../document/store/editor_store";
import { selectedShapes } from "../../document/store/ops/context";
import { currentLink } from "../../document/store/ops/edit";
import { setLink } from "../../document/store/ops/text";
import { setAction } from "../../document/store/ops/text";
import { DialogFrame } from "../controls/Dialog";
import { DialogButtons } from "../controls/fields";
import {
  ACTION_CHOICES, actionInitial, actionOf, linkInitial, linkOf, pickShow, pickTarget, RELATIVE_KINDS, slideTitle, type ActionChoice,
  type ActionValues, type LinkValues, type ShowPick, type SlidePick,
} from "./link_rules";

interface Props {
  readonly store: EditorStore;
  readonly onClose: () => void;
}

const inputClass = "h-7 w-full rounded border border-ui-border bg-ui-bg px-2 text-sm focus:border-ui-focus focus:outline-none";
const optionClass = (on: boolean) => `flex cursor-pointer items-center gap-2 rounded px-1 py-0.5 text-sm ${on ? "bg-ui-active" : "hover:bg-ui-hover"}`;

/** A list entry that picks on a click, Enter or Space. */
function Option({ selected, onPick, children, ...data }: { selected: boolean; onPick: () => void; children: React.ReactNode; [k: `data-${string}`]: string }) {
  return (
    <div
      role="option"
      aria-selected={selected}
      tabIndex={0}
      className={optionClass(selected)}
      onClick={onPick}
      onKeyDown={(e) => {
        if (e.key !== "Enter" && e.key !== " ") return;
        e.preventDefault();
        onPick();
      }}
      {...data}
    >
      {children}
    </div>
  );
}

/** "Place in This Document": the relative targets (when asked for), then every slide with its thumbnail and title. */
function SlidePickList({ store, pick, onPick, relative, testId }: {
  store: EditorStore; pick: SlidePick | null; onPick: (pick: SlidePick) => void; relative: boolean; testId: string;
}) {
  const { t } = useTranslation();
  const { pres, mediaVersion } = store.getState();
  const deck = useMemo(() => (pres ? deckOf(pres) : null), [pres]);
  const media = useMemo(() => ({ get: (id: number) => store.mediaUrl(id) }), [store]);
  const slides = pres?.slides ?? [];
  const shown = pick ? pickTarget(pick, slides) : null;
  return (
    <div role="listbox" aria-label={t("dravo.link.placeInDoc")} data-testid={testId} className="overflow-auto rounded border border-ui-border p-1" style={{ maxHeight: 288 }}>
      {relative &&
        RELATIVE_KINDS.map((kind) => (
          <Option key={kind} selected={shown === kind} onPick={() => onPick({ kind })} data-target={kind}>
            {t(`dravo.link.${kind}`)}
          </Option>
        ))}
      {slides.map((slide: Slide, i) => (
        <Option key={slide.id} selected={shown === `slide-${i + 1}`} onPick={() => onPick({ kind: "slide", id: slide.id })} data-target={`slide-${i + 1}`}>
          {deck && <Thumbnail deck={deck} slide={slide} width={64} media={media} mediaVersion={mediaVersion} />}
          <span>{t("dravo.link.slideN", { n: i + 1, title: slideTitle(slide) })}</span>
        </Option>
      ))}
    </div>
  );
}

/** The custom shows to pick from, with "Show and return"; nothing when the document has none. */
function CustomShowPickList({ shows, pick, onPick }: { shows: readonly CustomShow[]; pick: ShowPick | null; onPick: (pick: ShowPick | null) => void }) {
  const { t } = useTranslation();
  const id = useId();
  if (shows.length === 0) return null;
  return (
    <div data-testid="link-custom-shows" className="mt-2">
      <h3 className="text-sm font-semibold">{t("dravo.custom.shows")}</h3>
      <div role="listbox" aria-label={t("dravo.custom.shows")} className="overflow-auto rounded border border-ui-border p-1" style={{ maxHeight: 112 }}>
        {shows.map((s) => (
          <Option key={s.id} selected={pick?.id === s.id} onPick={() => onPick(pickShow(pick, s.id))} data-show={String(s.id)}>
            {s.name}
          </Option>
        ))}
      </div>
      <label htmlFor={id} className="mt-1 flex items-center gap-2 text-sm">
        <input id={id} type="checkbox" data-testid="link-show-return" disabled={!pick} checked={pick?.returnAfter ?? false}
          onChange={(e) => pick && onPick({ ...pick, returnAfter: e.currentTarget.checked })} />
        {t("dravo.custom.showAndReturn")}
      </label>
    </div>
  );
}

export function InsertHyperlinkDialog({ store, onClose }: Props) {
  const { t } = useTranslation();
  const addressId = useId();
  const tipId = useId();
  const [prefilled] = useState(() => currentLink(store) as Hyperlink | null);
  const [v, setV] = useState<LinkValues>(() => linkInitial(prefilled));
  const link = linkOf(v);
  const shows = store.getState().pres?.customShows ?? [];
  const address = useRef<HTMLInputElement>(null);
  useEffect(() => {
    // The address takes the focus once the frame has focused its first control.
    const id = requestAnimationFrame(() => address.current?.focus());
    return () => cancelAnimationFrame(id);
  }, []);
  const tab = (id: LinkValues["tab"], key: string) => (
    <button type="button" role="tab" aria-selected={v.tab === id} data-testid={`link-tab-${id}`}
      className={`rounded-t px-3 py-1 text-sm ${v.tab === id ? "border border-b-0 border-ui-border bg-ui-bg font-semibold" : "hover:bg-ui-hover"}`}
      onClick={() => setV({ ...v, tab: id })}>
      {t(key)}
    </button>
  );
  return (
    <DialogFrame open title={t("dravo.link.title")} onClose={onClose} testId="link-dialog">
      <form
        data-keep-edit=""
        className="max-w-full"
        style={{ width: 480 }}
        onSubmit={(e) => {
          e.preventDefault();
          if (!link) return;
          void setLink(store, link);
          onClose();
        }}
      >
        <div role="tablist" className="mb-2 flex gap-1 border-b border-ui-border">
          {tab("web", "dravo.link.webPage")}
          {tab("place", "dravo.link.placeInDoc")}
        </div>
        {v.tab === "web" ? (
          <div className="mb-2">
            <label htmlFor={addressId} className="mb-1 block text-sm">{t("dravo.link.address")}</label>
            <input ref={address} id={addressId} type="text" autoComplete="off" data-testid="link-address" placeholder="https://" value={v.address}
              className={inputClass} onChange={(e) => setV({ ...v, address: e.currentTarget.value })} />
          </div>
        ) : (
          <div className="mb-2">
            <SlidePickList store={store} relative testId="link-slide-list" pick={v.show ? null : v.slide}
              onPick={(slide) => setV({ ...v, slide, show: null })} />
            <CustomShowPickList shows={shows} pick={v.show} onPick={(show) => setV({ ...v, show })} />
          </div>
        )}
        <label htmlFor={tipId} className="mb-1 block text-sm">{t("dravo.link.screenTip")}</label>
        <input id={tipId} type="text" autoComplete="off" data-testid="link-tip" value={v.tip} className={inputClass}
          onChange={(e) => setV({ ...v, tip: e.currentTarget.value })} />
        <div className="mt-4 flex items-center gap-2">
          {prefilled && (
            <button type="button" data-testid="link-remove" className="rounded border border-ui-border px-3 py-1 text-sm hover:bg-ui-hover"
              onClick={() => {
                void setLink(store, null);
                onClose();
              }}>
              {t("dravo.link.remove")}
            </button>
          )}
          <div className="flex-1" />
          <DialogButtons onCancel={onClose} okDisabled={!link} />
        </div>
      </form>
    </DialogFrame>
  );
}

export function ActionSettingsDialog({ store, onClose }: Props) {
  const { t } = useTranslation();
  const addressId = useId();
  const choiceId = useId();
  const [initial] = useState(() => actionInitial(selectedShapes(store)[0]?.clickAction));
  const [v, setV] = useState<ActionValues>(initial);
  const pres = store.getState().pres;
  const shows = pres?.customShows ?? [];
  const action = actionOf(v);
  const choices = ACTION_CHOICES.filter((c) => c !== "customShow" || shows.length > 0 || initial.choice === "customShow");
  const choiceLabel = (c: ActionChoice) =>
    c === "endShow" ? t("dravo.link.endShow") : c === "customShow" ? t("dravo.custom.customShowDots") : c === "slide" ? t("dravo.action.slide") : c === "url" ? t("dravo.action.url") : t(`dravo.link.${c}`);
  const slides = pres?.slides ?? [];
  const slidePick: SlidePick | null = v.slide !== null && slides.some((s) => s.id === v.slide) ? { kind: "slide", id: v.slide } : null;
  return (
    <DialogFrame open title={t("dravo.action.title")} onClose={onClose} testId="action-dialog">
      <form
        className="max-w-full"
        style={{ width: 416 }}
        onSubmit={(e) => {
          e.preventDefault();
          if (action === undefined) return;
          onClose();
          // Shapes that have this action already need nothing.
          if (selectedShapes(store).every((s) => sameValue(s.clickAction ?? null, action))) return;
          void setAction(store, action);
        }}
      >
        <h3 className="mb-1 text-sm font-semibold">{t("dravo.action.mouseClick")}</h3>
        <label className="flex items-center gap-2 py-0.5 text-sm">
          <input type="radio" name="action-kind" data-testid="action-none" checked={v.choice === "none"} onChange={() => setV({ ...v, choice: "none" })} />
          {t("dravo.action.none")}
        </label>
        <label className="flex items-center gap-2 py-0.5 text-sm">
          <input type="radio" name="action-kind" data-testid="action-hyperlink" checked={v.choice !== "none"} onChange={() => setV({ ...v, choice: "next" })} />
          {t("dravo.action.hyperlinkTo")}
        </label>
        <div className="ml-6">
          <select id={choiceId} aria-label={t("dravo.action.hyperlinkTo")} data-testid="action-choice" disabled={v.choice === "none"}
            value={v.choice === "none" ? "next" : v.choice} className="h-7 w-full rounded border border-ui-border bg-ui-bg px-1 text-sm disabled:opacity-40"
            onChange={(e) => setV({ ...v, choice: e.currentTarget.value as ActionChoice })}>
            {choices.map((c) => (
              <option key={c} value={c}>{choiceLabel(c)}</option>
            ))}
          </select>
          {v.choice === "slide" && (
            <div className="mt-2">
              <SlidePickList store={store} relative={false} testId="action-slide-list" pick={slidePick}
                onPick={(p) => p.kind === "slide" && setV({ ...v, slide: p.id })} />
            </div>
          )}
          {v.choice === "customShow" && <CustomShowPickList shows={shows} pick={v.show} onPick={(show) => setV({ ...v, show })} />}
          {v.choice === "url" && (
            <div className="mt-2">
              <label htmlFor={addressId} className="sr-only">{t("dravo.link.address")}</label>
              <input id={addressId} type="text" autoComplete="off" data-testid="action-address" placeholder="https://" value={v.address}
                className={inputClass} onChange={(e) => setV({ ...v, address: e.currentTarget.value })} />
            </div>
          )}
        </div>
        <label className="mt-2 flex items-center gap-2 py-0.5 text-sm opacity-40">
          <input type="radio" name="action-kind" disabled />
          {t("dravo.action.runProgram")}
        </label>
        <label className="flex items-center gap-2 py-0.5 text-sm opacity-40">
          <input type="checkbox" disabled />
          {t("dravo.action.playSound")}
        </label>
        <DialogButtons onCancel={onClose} okDisabled={action === undefined} />
      </form>
    </DialogFrame>
  );
}
