// The two language pickers: the compact select (backstage, "more" sheet,
// View tab) and the searchable list of the Options dialog. Choosing a
// language stores it.

import { useMemo, useRef, useState, type KeyboardEvent } from "react";

import type { I18n } from "../../platform/i18n/i18n";
import { language, type Language, type LanguageId } from "../../platform/i18n/languages";
import { pageI18n } from "../../platform/ui_language/page";
import { useTranslation } from "../../platform/ui_language/react";
import { pickerEntries } from "../../platform/i18n/search";
import type { Translate } from "../../platform/i18n/translator";

function optionName(i18n: I18n, t: Translate, lang: Language, name: string): string {
  return i18n.hasCatalogue(lang.id) ? name : t("language.pending", { name });
}

export function LanguageSelect({ compact = false, i18n = pageI18n }: { compact?: boolean; i18n?: I18n }) {
  const { t, language: current } = useTranslation(i18n);
  // Choosing by typing in the select walks its options from the one shown,
  // so neither may change under the keys: the select shows the language
  // last chosen here until its catalogues have come (not the current one,
  // which would set it back), and its options keep the order and texts
  // they had when it took the focus until it loses it (the engine's typing
  // otherwise goes on from where an option stood before they moved, and
  // may tell of no choice at all).
  const [chosen, setChosen] = useState<LanguageId | null>(null);
  const [kept, setKept] = useState<{ language: LanguageId; t: Translate } | null>(null);
  const shown = chosen ?? current;
  const choose = (id: LanguageId) => {
    if (id === shown) return;
    setChosen(id);
    void i18n.setLanguage(id).finally(() => setChosen((c) => (c === id ? null : c)));
  };
  const list = kept ?? { language: current, t };
  const entries = useMemo(() => pickerEntries(list.language, ""), [list.language]);
  const label = t("language.label");
  const cur = language(list.language);
  return (
    // No wider than the place it is given: the longest language names would make the select wider than a narrow column.
    <label data-testid="language-select" className="inline-flex max-w-full items-center gap-2">
      <span className={compact ? "sr-only" : undefined}>{label}</span>
      <select
        className="min-w-0 max-w-full rounded border border-ui-border bg-ui-panel text-ui-fg"
        aria-label={label}
        title={label}
        value={shown}
        onFocus={() => setKept({ language: current, t })}
        onBlur={() => setKept(null)}
        onChange={(e) => choose(e.currentTarget.value as LanguageId)}
        // A choice the engine made by typing without telling of it is taken when the key comes up.
        onKeyUp={(e) => choose(e.currentTarget.value as LanguageId)}
      >
        <optgroup label={list.t("language.current")}>
          <option value={cur.id}>{optionName(i18n, list.t, cur, cur.label)}</option>
        </optgroup>
        {entries.groups.map((g) => (
          <optgroup key={g.letter} label={g.letter}>
            {g.languages.map((l) => (
              <option key={l.id} value={l.id}>
                {optionName(i18n, list.t, l, l.label)}
              </option>
            ))}
          </optgroup>
        ))}
      </select>
    </label>
  );
}

export function LanguageList({ onChoose, i18n = pageI18n }: { onChoose?: (id: LanguageId) => void; i18n?: I18n }) {
  const { t, language: current } = useTranslation(i18n);
  const [query, setQuery] = useState("");
  const entries = useMemo(() => pickerEntries(current, query), [current, query]);
  const flat = useMemo(
    () => [...(entries.current ? [entries.current] : []), ...entries.groups.flatMap((g) => g.languages)],
    [entries],
  );
  const optionRefs = useRef(new Map<LanguageId, HTMLDivElement>());
  const tabStop = entries.current?.id ?? flat[0]?.id;

  const choose = (id: LanguageId) => {
    void i18n.setLanguage(id);
    onChoose?.(id);
  };
  const focusAt = (index: number) => {
    const l = flat[Math.max(0, Math.min(flat.length - 1, index))];
    if (l) optionRefs.current.get(l.id)?.focus();
  };
  const onOptionKey = (e: KeyboardEvent, index: number, id: LanguageId) => {
    const moves: Record<string, number> = { ArrowDown: index + 1, ArrowUp: index - 1, Home: 0, End: flat.length - 1 };
    if (e.key in moves) {
      e.preventDefault();
      focusAt(moves[e.key]);
    } else if (e.key === "Enter" || e.key === " ") {
      e.preventDefault();
      choose(id);
    }
  };
  const option = (l: Language) => {
    const index = flat.indexOf(l);
    return (
      <div
        key={l.id}
        role="option"
        aria-selected={l.id === current}
        tabIndex={l.id === tabStop ? 0 : -1}
        data-language={l.id}
        ref={(el) => {
          if (el) optionRefs.current.set(l.id, el);
          else optionRefs.current.delete(l.id);
        }}
        onClick={() => choose(l.id)}
        onKeyDown={(e) => onOptionKey(e, index, l.id)}
        className="flex cursor-default justify-between gap-4 px-2 py-1 hover:bg-[var(--ui-hover)] aria-selected:bg-[var(--ui-active)]"
      >
        <span lang={l.id}>{l.label}</span>
        <span className="text-[var(--ui-muted)]">{optionName(i18n, t, l, l.english)}</span>
      </div>
    );
  };
  const searchLabel = t("language.search");
  return (
    <div data-testid="language-list" className="flex max-w-[32rem] flex-col gap-2">
      <p>{t("language.optionsText")}</p>
      <input
        type="search"
        aria-label={searchLabel}
        placeholder={searchLabel}
        value={query}
        onChange={(e) => setQuery(e.currentTarget.value)}
        onKeyDown={(e) => {
          if (e.key === "ArrowDown") {
            e.preventDefault();
            focusAt(0);
          } else if (e.key === "Enter" && flat[0]) {
            e.preventDefault();
            choose(flat[0].id);
          }
        }}
      />
      {flat.length === 0 ? (
        <p>{t("language.none")}</p>
      ) : (
        <div role="listbox" aria-label={t("language.label")} className="max-h-[18rem] overflow-y-auto">
          {entries.current && (
            <div role="group" aria-label={t("language.current")}>
              <div role="presentation" className="px-2 text-xs font-semibold">
                {t("language.current")}
              </div>
              {option(entries.current)}
            </div>
          )}
          {entries.groups.map((g) => (
            <div key={g.letter} role="group" aria-label={g.letter}>
              <div role="presentation" className="px-2 text-xs font-semibold">
                {g.letter}
              </div>
              {g.languages.map(option)}
            </div>
          ))}
        </div>
      )}
    </div>
  );
}

