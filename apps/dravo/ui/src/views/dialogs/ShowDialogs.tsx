// Set Up Show (the slide-show settings) and Custom Shows (the named lists
// of slides: new, edit, remove, copy, and starting one).

import { useId, useState, type ReactNode } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import type { Translate } from "../../platform/i18n/translator";
import { sameValue } from "../../platform/model/same_value";
import type { CustomShow, ShowType, Slide } from "../../platform/model/generated";
import type { EditorStore } from "../../document/store/editor_store";
import { DEFAULT_SHOW_SETTINGS, requestShow, setCustomShows, setShowSettings } from "../../document/store/ops/view";
import { DialogFrame } from "../controls/Dialog";
import { DialogButtons } from "../controls/fields";
import { slideTitle } from "./link_rules";
import {
  addSlides, moveEntry, nameTaken, newShowId, setupInitial, setupSettings, showName, withShow, type SetupValues, type SlidesChoice,
} from "./show_rules";

interface Props {
  readonly store: EditorStore;
  readonly onClose: () => void;
}

function Framed({ title, children }: { title: string; children: ReactNode }) {
  return (
    <fieldset className="rounded border border-ui-border px-2 pb-2">
      <legend className="px-1 text-sm font-semibold">{title}</legend>
      {children}
    </fieldset>
  );
}

function Choice({ label, checked, onChange, disabled, testId, name, type = "radio" }: {
  label: string; checked: boolean; onChange: (on: boolean) => void; disabled?: boolean; testId: string; name?: string; type?: "radio" | "checkbox";
}) {
  return (
    <label className={`flex items-center gap-2 py-0.5 text-sm ${disabled ? "opacity-40" : ""}`}>
      <input type={type} name={name} data-testid={testId} checked={checked} disabled={disabled} onChange={(e) => onChange(e.currentTarget.checked)} />
      {label}
    </label>
  );
}

const SHOW_TYPES: readonly ShowType[] = ["speaker", "window", "kiosk"];

export function SetUpShowDialog({ store, onClose }: Props) {
  const { t } = useTranslation();
  const fromId = useId();
  const toId = useId();
  const penId = useId();
  const pres = store.getState().pres;
  const count = pres?.slides.length ?? 0;
  const shows = pres?.customShows ?? [];
  const [initial] = useState(() => setupInitial(pres?.showSettings ?? DEFAULT_SHOW_SETTINGS, shows, count));
  const [v, setV] = useState<SetupValues>(initial);
  const set = (patch: Partial<SetupValues>) => setV({ ...v, ...patch });
  const kiosk = v.showType === "kiosk";
  const slides = (slides: SlidesChoice) => set({ slides });
  const numberClass = "h-7 rounded border border-ui-border bg-ui-bg px-1 text-right text-sm focus:border-ui-focus focus:outline-none";
  return (
    <DialogFrame open title={t("dravo.setup.title")} onClose={onClose} testId="setup-show-dialog">
      <form
        // The From and To numbers are brought into range on OK rather than refused.
        noValidate
        className="max-w-full"
        style={{ width: 544 }}
        onSubmit={(e) => {
          e.preventDefault();
          onClose();
          const now = store.getState().pres?.showSettings ?? DEFAULT_SHOW_SETTINGS;
          const next = setupSettings(v, count);
          // An OK without a change, or one that only restates the stored settings, sends nothing.
          if (sameValue(v, initial) || sameValue(next, now)) return;
          void setShowSettings(store, next);
        }}
      >
        <div className="grid grid-cols-2 gap-3">
          <div className="flex flex-col gap-3">
            <Framed title={t("dravo.setup.type")}>
              {SHOW_TYPES.map((type) => (
                <Choice key={type} name="setup-type" testId={`setup-type-${type}`} label={t(`dravo.setup.type.${type}`)} checked={v.showType === type}
                  onChange={() => set({ showType: type })} />
              ))}
              <div className="ml-6">
                <Choice type="checkbox" testId="setup-scrollbar" label={t("dravo.setup.scrollbar")} checked={v.showScrollbar} disabled={v.showType !== "window"}
                  onChange={(showScrollbar) => set({ showScrollbar })} />
              </div>
            </Framed>
            <Framed title={t("dravo.setup.options")}>
              <Choice type="checkbox" testId="setup-loop" label={t("dravo.setup.loop")} checked={v.loop || kiosk} disabled={kiosk} onChange={(loop) => set({ loop })} />
              <Choice type="checkbox" testId="setup-no-narration" label={t("dravo.setup.noNarration")} checked={v.withoutNarration}
                onChange={(withoutNarration) => set({ withoutNarration })} />
              <Choice type="checkbox" testId="setup-no-animation" label={t("dravo.setup.noAnimation")} checked={v.withoutAnimation}
                onChange={(withoutAnimation) => set({ withoutAnimation })} />
              <div className="flex items-center gap-2 py-0.5 text-sm">
                <label htmlFor={penId}>{t("dravo.setup.penColor")}</label>
                <input id={penId} type="color" data-testid="setup-pen" value={`#${v.penColor.toLowerCase()}`} style={{ width: 40, height: 28 }}
                  onChange={(e) => set({ penColor: e.currentTarget.value.replace(/^#/, "").toUpperCase() })} />
              </div>
            </Framed>
          </div>
          <div className="flex flex-col gap-3">
            <Framed title={t("dravo.setup.slides")}>
              <Choice name="setup-slides" testId="setup-all" label={t("dravo.setup.all")} checked={v.slides === "all"} onChange={() => slides("all")} />
              <div className="flex flex-wrap items-center gap-1 py-0.5 text-sm">
                <label className="flex items-center gap-2">
                  <input type="radio" name="setup-slides" data-testid="setup-range" checked={v.slides === "range"} onChange={() => slides("range")} />
                  {t("dravo.setup.from")}
                </label>
                <label htmlFor={fromId} className="sr-only">{t("dravo.setup.fromSlide")}</label>
                <input id={fromId} type="number" data-testid="setup-from" min={1} max={Math.max(1, count)} step={1} value={v.from} style={{ width: 56 }}
                  className={numberClass} onChange={(e) => set({ from: e.currentTarget.value, slides: "range" })} />
                <span>{t("dravo.setup.to")}</span>
                <label htmlFor={toId} className="sr-only">{t("dravo.setup.toSlide")}</label>
                <input id={toId} type="number" data-testid="setup-to" min={1} max={Math.max(1, count)} step={1} value={v.to} style={{ width: 56 }}
                  className={numberClass} onChange={(e) => set({ to: e.currentTarget.value, slides: "range" })} />
              </div>
              <Choice name="setup-slides" testId="setup-custom" label={t("dravo.setup.customShow")} checked={v.slides === "custom"} disabled={shows.length === 0}
                onChange={() => slides("custom")} />
              <div className="ml-6">
                <select aria-label={t("dravo.setup.customShow")} data-testid="setup-custom-show" disabled={shows.length === 0}
                  value={v.customShow === null ? "" : String(v.customShow)}
                  className="h-7 w-full rounded border border-ui-border bg-ui-bg px-1 text-sm disabled:opacity-40"
                  onChange={(e) => set({ customShow: Number(e.currentTarget.value), slides: "custom" })}>
                  {shows.map((s) => (
                    <option key={s.id} value={String(s.id)}>{s.name}</option>
                  ))}
                </select>
              </div>
            </Framed>
            <Framed title={t("dravo.setup.advance")}>
              <Choice name="setup-advance" testId="setup-manually" label={t("dravo.setup.manually")} checked={!v.useTimings && !kiosk} disabled={kiosk}
                onChange={() => set({ useTimings: false })} />
              <Choice name="setup-advance" testId="setup-timings" label={t("dravo.setup.timings")} checked={v.useTimings || kiosk}
                onChange={() => set({ useTimings: true })} />
            </Framed>
          </div>
        </div>
        <DialogButtons onCancel={onClose} />
      </form>
    </DialogFrame>
  );
}

/** A slide's label in the define view: its title, or "Slide n" when it has none. */
function slideLabel(t: Translate, slide: Slide | undefined, position: number): string {
  const title = slide ? slideTitle(slide) : "";
  return title === "" ? t("dravo.slideN", { n: position }) : title;
}

interface Draft {
  readonly id: number;
  readonly name: string;
  readonly slideIds: readonly number[];
}

export function CustomShowsDialog({ store, onClose }: Props) {
  const { t } = useTranslation();
  const nameId = useId();
  const [shows, setShows] = useState<CustomShow[]>(() => [...(store.getState().pres?.customShows ?? [])]);
  const [picked, setPicked] = useState<number | null>(() => shows[0]?.id ?? null);
  const [draft, setDraft] = useState<Draft | null>(null);
  const [checked, setChecked] = useState<ReadonlySet<number>>(new Set());
  const [entry, setEntry] = useState<number | null>(null);
  const slides = store.getState().pres?.slides ?? [];
  const pickedShow = shows.find((s) => s.id === picked) ?? null;
  const send = (list: CustomShow[]) => {
    setShows(list);
    void setCustomShows(store, list);
  };
  const define = (d: Draft) => {
    setDraft(d);
    setChecked(new Set());
    setEntry(null);
  };
  const button = "w-full rounded border border-ui-border px-2 py-1 text-sm hover:bg-ui-hover disabled:opacity-40";

  if (draft) {
    const trimmed = draft.name.trim();
    const taken = nameTaken(draft.name, draft.id, shows);
    const position = (id: number) => slides.findIndex((s) => s.id === id) + 1;
    const entries = draft.slideIds;
    return (
      <DialogFrame open title={t("dravo.custom.defineTitle")} onClose={onClose} testId="custom-shows-dialog">
        <form
          data-testid="define-custom-show"
          className="max-w-full"
          onSubmit={(e) => {
            e.preventDefault();
            if (trimmed === "" || taken) return;
            const show: CustomShow = { id: draft.id, name: trimmed, slideIds: [...entries] };
            const list = withShow(shows, show);
            setDraft(null);
            setPicked(show.id);
            if (!sameValue(list, shows)) send(list);
          }}
        >
          <label htmlFor={nameId} className="mb-1 block text-sm">{t("dravo.custom.name")}</label>
          <input id={nameId} type="text" autoComplete="off" autoFocus data-testid="custom-show-name" value={draft.name}
            className="h-7 w-full rounded border border-ui-border bg-ui-bg px-2 text-sm focus:border-ui-focus focus:outline-none"
            onChange={(e) => setDraft({ ...draft, name: e.currentTarget.value })} />
          {taken && (
            <p role="alert" data-testid="custom-name-taken" className="mt-1 text-sm text-red-700 dark:text-red-400">{t("dravo.custom.nameTaken")}</p>
          )}
          <div className="mt-3 flex items-start gap-2">
            <div>
              <h3 className="text-sm font-semibold">{t("dravo.custom.inPresentation")}</h3>
              <div data-testid="custom-show-available" className="overflow-auto rounded border border-ui-border p-1" style={{ width: 224, height: 224 }}>
                {slides.map((s, i) => (
                  <label key={s.id} className="flex items-center gap-2 py-0.5 text-sm">
                    <input type="checkbox" data-slide={String(i + 1)} checked={checked.has(s.id)}
                      onChange={(e) => {
                        const next = new Set(checked);
                        if (e.currentTarget.checked) next.add(s.id);
                        else next.delete(s.id);
                        setChecked(next);
                      }} />
                    {`${i + 1}. ${slideLabel(t, s, i + 1)}`}
                  </label>
                ))}
              </div>
            </div>
            <div className="self-center">
              <button type="button" data-testid="custom-add" className={button} disabled={checked.size === 0}
                onClick={() => {
                  setDraft({ ...draft, slideIds: addSlides(entries, checked, slides.map((s) => s.id), entry) });
                  setChecked(new Set());
                }}>
                {t("dravo.custom.add")}
              </button>
            </div>
            <div>
              <h3 className="text-sm font-semibold">{t("dravo.custom.inShow")}</h3>
              <div role="listbox" aria-label={t("dravo.custom.inShow")} data-testid="custom-show-slides" className="overflow-auto rounded border border-ui-border p-1" style={{ width: 224, height: 224 }}>
                {entries.map((id, i) => (
                  <div key={i} role="option" aria-selected={entry === i} tabIndex={0} data-entry={String(i + 1)}
                    className={`cursor-pointer rounded px-1 py-0.5 text-sm ${entry === i ? "bg-ui-active" : "hover:bg-ui-hover"}`}
                    onClick={() => setEntry(i)}>
                    {`${i + 1}. ${slideLabel(t, slides.find((s) => s.id === id), position(id))}`}
                  </div>
                ))}
              </div>
            </div>
            <div className="flex flex-col gap-1 self-center">
              <button type="button" data-testid="custom-up" aria-label={t("dravo.custom.up")} title={t("dravo.custom.up")} className={button}
                disabled={entry === null || entry === 0}
                onClick={() => {
                  const moved = moveEntry(entries, entry!, -1);
                  setDraft({ ...draft, slideIds: moved.entries });
                  setEntry(moved.index);
                }}>↑</button>
              <button type="button" data-testid="custom-remove-entry" aria-label={t("dravo.custom.remove")} title={t("dravo.custom.remove")} className={button}
                disabled={entry === null}
                onClick={() => {
                  setDraft({ ...draft, slideIds: entries.filter((_, i) => i !== entry) });
                  setEntry(null);
                }}>✕</button>
              <button type="button" data-testid="custom-down" aria-label={t("dravo.custom.down")} title={t("dravo.custom.down")} className={button}
                disabled={entry === null || entry >= entries.length - 1}
                onClick={() => {
                  const moved = moveEntry(entries, entry!, 1);
                  setDraft({ ...draft, slideIds: moved.entries });
                  setEntry(moved.index);
                }}>↓</button>
            </div>
          </div>
          <DialogButtons onCancel={() => setDraft(null)} okDisabled={trimmed === "" || taken} />
        </form>
      </DialogFrame>
    );
  }

  return (
    <DialogFrame open title={t("dravo.custom.title")} onClose={onClose} testId="custom-shows-dialog">
      <div className="flex gap-3">
        <div role="listbox" aria-label={t("dravo.custom.shows")} data-testid="custom-show-list" className="overflow-auto rounded border border-ui-border p-1" style={{ width: 256, height: 192 }}>
          {shows.map((s) => (
            <div key={s.id} role="option" aria-selected={picked === s.id} tabIndex={0} data-show={String(s.id)}
              className={`cursor-pointer rounded px-1 py-0.5 text-sm ${picked === s.id ? "bg-ui-active" : "hover:bg-ui-hover"}`}
              onClick={() => setPicked(s.id)}
              onDoubleClick={() => {
                setPicked(s.id);
                define({ id: s.id, name: s.name, slideIds: s.slideIds ?? [] });
              }}>
              {s.name}
            </div>
          ))}
        </div>
        <div className="flex flex-col gap-1" style={{ width: 112 }}>
          <button type="button" data-testid="custom-new" className={button}
            onClick={() => define({ id: newShowId(shows), name: showName(t("dravo.custom.defaultName"), shows), slideIds: [] })}>
            {t("dravo.custom.new")}
          </button>
          <button type="button" data-testid="custom-edit" className={button} disabled={!pickedShow}
            onClick={() => pickedShow && define({ id: pickedShow.id, name: pickedShow.name, slideIds: pickedShow.slideIds ?? [] })}>
            {t("dravo.custom.edit")}
          </button>
          <button type="button" data-testid="custom-remove" className={button} disabled={!pickedShow}
            onClick={() => {
              const list = shows.filter((s) => s.id !== picked);
              setPicked(list[0]?.id ?? null);
              send(list);
            }}>
            {t("dravo.custom.removeShow")}
          </button>
          <button type="button" data-testid="custom-copy" className={button} disabled={!pickedShow}
            onClick={() => {
              if (!pickedShow) return;
              const copy: CustomShow = { id: newShowId(shows), name: showName(t("dravo.custom.copyOf", { name: pickedShow.name }), shows), slideIds: [...(pickedShow.slideIds ?? [])] };
              setPicked(copy.id);
              send([...shows, copy]);
            }}>
            {t("dravo.custom.copy")}
          </button>
          <div className="flex-1" />
          <button type="button" data-testid="custom-show" className={button} disabled={!pickedShow || (pickedShow.slideIds ?? []).length === 0}
            onClick={() => {
              if (!pickedShow) return;
              onClose();
              void requestShow(store, { customShow: pickedShow.id });
            }}>
            {t("dravo.custom.show")}
          </button>
          <button type="button" data-testid="custom-close" className={button} onClick={onClose}>{t("common.close")}</button>
        </div>
      </div>
    </DialogFrame>
  );
}
