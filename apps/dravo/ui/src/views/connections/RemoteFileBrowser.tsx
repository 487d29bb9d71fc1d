// The file browser of one connection: breadcrumbs, a folder tree, the file
// list with its keys and inline edits, the tool bar, the confirmations, and
// an open or save footer. Its failures stay in its error line.

import { useCallback, useEffect, useRef, useState, type KeyboardEvent } from "react";

import type { I18n } from "../../platform/i18n/i18n";
import { pageI18n } from "../../platform/ui_language/page";
import { useTranslation } from "../../platform/ui_language/react";
import { useClickOrigin } from "../controls/click_sequence";
import { Icon } from "../controls/icons";
import { BrowserConfirm, type BrowserQuestion } from "./BrowserConfirm";
import { BrowserFooter } from "./BrowserFooter";
import { movedSelection, saveDecision, shownRows } from "./browser_rows";
import { HelpLink, styles } from "./ConnectionPrompts";
import { Breadcrumbs, folderTreeRows } from "./FolderTree";
import { helpFor, toConnectorError } from "../../platform/connections/errors";
import type { ConnectionManager } from "../../platform/connections/manager";
import { formatEntrySize, formatModified } from "../../platform/connections/names";
import { joinPath, parentPath, pathPrefixes } from "../../platform/connections/paths";
import type { ConnectionRecord, ConnectorEntry } from "../../platform/connections/types";

export type BrowserMode = "open" | "save";

export { movedSelection, saveDecision, shownRows } from "./browser_rows";

type Edit = null | { kind: "new"; value: string } | { kind: "rename"; entry: ConnectorEntry; value: string };
type Confirm = null | BrowserQuestion;

export interface RemoteFileBrowserProps {
  readonly manager: ConnectionManager;
  readonly connection: ConnectionRecord;
  readonly mode: BrowserMode;
  readonly suggestedName: string;
  readonly onOpen: (path: string) => Promise<unknown>;
  readonly onSave: (path: string) => Promise<unknown>;
  readonly onEdit: () => void;
  readonly onRemove: () => void;
  readonly disabled?: boolean;
  readonly i18n?: I18n;
}

export function RemoteFileBrowser(props: RemoteFileBrowserProps) {
  const { manager, connection, mode, suggestedName, onOpen, onSave, onEdit, onRemove, disabled = false, i18n = pageI18n } = props;
  const { t, language } = useTranslation(i18n);
  const [folder, setFolder] = useState("/");
  const [entries, setEntries] = useState<ConnectorEntry[] | null>(null);
  const [error, setError] = useState<{ text: string; help: string | null } | null>(null);
  const [listing, setListing] = useState(false);
  // Nothing is selected until the user selects: Rename and Delete act only on a row the user chose.
  const [selected, setSelected] = useState<number | null>(null);
  const [allFiles, setAllFiles] = useState(false);
  const [edit, setEditState] = useState<Edit>(null);
  const editRef = useRef<Edit>(null);
  const setEdit = (next: Edit | ((old: Edit) => Edit)) => {
    editRef.current = typeof next === "function" ? next(editRef.current) : next;
    setEditState(editRef.current);
  };
  const [confirm, setConfirm] = useState<Confirm>(null);
  const [fileName, setFileName] = useState(suggestedName);
  const [tree, setTree] = useState<Record<string, string[]>>({});
  const [expanded, setExpanded] = useState<Set<string>>(() => new Set(["/"]));
  const [busy, setBusy] = useState(false);
  const counter = useRef(0);
  const clicks = useClickOrigin<string>();
  const listRef = useRef<HTMLDivElement>(null);
  const extensions = manager.platform.extensions;

  const fail = useCallback(
    (e: unknown) => {
      const err = toConnectorError(e);
      setError({ text: manager.describe(err), help: helpFor(err) });
    },
    [manager],
  );

  const learn = useCallback((path: string, list: readonly ConnectorEntry[]) => {
    const subs = list.filter((e) => e.kind === "folder").map((e) => e.path).sort();
    setTree((old) => ({ ...old, [path]: subs }));
  }, []);

  const listFolder = useCallback(
    async (path: string, refresh = false) => {
      const mine = ++counter.current;
      setListing(true);
      setError(null);
      try {
        const list = await manager.list(connection.id, path);
        if (mine !== counter.current) return;
        setFolder(path);
        setEntries(list);
        if (!refresh) setSelected(null);
        learn(path, list);
        setExpanded((old) => new Set([...old, ...pathPrefixes(path)]));
      } catch (e) {
        if (mine === counter.current) fail(e);
      } finally {
        if (mine === counter.current) setListing(false);
      }
    },
    [manager, connection.id, learn, fail],
  );

  useEffect(() => {
    setTree({});
    setExpanded(new Set(["/"]));
    setEntries(null);
    void listFolder("/");
  }, [connection.id, listFolder]);

  const rows = shownRows(entries ?? [], extensions, allFiles, language);
  const index = selected === null || rows.length === 0 ? -1 : Math.min(selected, rows.length - 1);
  const current = index < 0 ? undefined : (rows[index] as ConnectorEntry | undefined);

  const operate = async (work: () => Promise<unknown>, relist = true) => {
    setBusy(true);
    setError(null);
    try {
      await work();
      if (relist) await listFolder(folder, true);
    } catch (e) {
      fail(e);
    } finally {
      setBusy(false);
    }
  };

  const activate = (entry: ConnectorEntry) => {
    if (entry.kind === "folder") void listFolder(entry.path);
    else if (mode === "open") void operate(() => onOpen(entry.path), false);
    else setFileName(entry.name);
  };

  const save = () => {
    const d = saveDecision(fileName, rows, folder, extensions);
    if (d.kind === "folder") setError({ text: t("conn.browser.isFolder", { name: d.name }), help: null });
    else if (d.kind === "replace") setConfirm({ kind: "overwrite", path: d.entry.path, name: d.entry.name });
    else if (d.kind === "save") void operate(() => onSave(d.path), false);
  };

  const commitEdit = () => {
    const e = editRef.current;
    setEdit(null);
    if (!e) return;
    const name = e.value.trim();
    if (name === "") return;
    if (e.kind === "new") void operate(() => manager.run(connection.id, (p) => p.mkdir(joinPath(folder, name))));
    else if (name !== e.entry.name)
      void operate(() => manager.run(connection.id, (p) => p.rename(e.entry.path, joinPath(parentPath(e.entry.path), name), { overwrite: false })));
  };

  const onListKey = (e: KeyboardEvent) => {
    if (edit) return;
    const moved = movedSelection(e.key, index, rows.length);
    if (moved !== null) {
      e.preventDefault();
      setSelected(moved);
      return;
    }
    if (e.key === "Enter" && current) {
      e.preventDefault();
      activate(current);
    } else if (e.key === "Backspace" && folder !== "/") {
      e.preventDefault();
      void listFolder(parentPath(folder));
    } else if (e.key === "F2" && current) {
      e.preventDefault();
      setEdit({ kind: "rename", entry: current, value: current.name });
    } else if (e.key === "Delete" && current) {
      e.preventDefault();
      setConfirm({ kind: "delete", entry: current });
    }
  };

  useEffect(() => {
    listRef.current?.querySelector<HTMLElement>(`[data-row="${index}"]`)?.scrollIntoView?.({ block: "nearest" });
  }, [index]);

  const toggle = (path: string) => {
    const open = expanded.has(path);
    setExpanded((old) => {
      const next = new Set(old);
      if (open) next.delete(path);
      else next.add(path);
      return next;
    });
    if (!open && !(path in tree))
      void manager.list(connection.id, path).then(
        (list) => learn(path, list),
        (e) => fail(e),
      );
  };

  const treeView = { folder, tree, expanded, rootName: connection.name, toggle, open: (path: string) => void listFolder(path), t };

  const { BUTTON, INPUT } = styles;
  const off = busy || disabled;
  const editField = (value: string, labelText: string, select: (el: HTMLInputElement) => void) => (
    <input
      aria-label={labelText}
      className={INPUT}
      value={value}
      ref={(el) => {
        if (el && document.activeElement !== el) {
          el.focus();
          select(el);
        }
      }}
      onChange={(e) => setEdit((old) => (old ? { ...old, value: e.target.value } : old))}
      onKeyDown={(e) => {
        e.stopPropagation();
        if (e.key === "Enter") {
          e.preventDefault();
          commitEdit();
        } else if (e.key === "Escape") {
          e.preventDefault();
          setEdit(null);
        }
      }}
      onBlur={() => commitEdit()}
    />
  );

  return (
    <div data-testid="remote-browser" data-folder={folder} className="flex min-h-0 flex-1 flex-col gap-2 text-sm">
      <header className="flex items-center gap-2">
        <Icon name="cloud" />
        <span className="font-bold">{connection.name}</span>
        <span className="truncate text-ui-muted">{connection.baseUrl}</span>
        <span className="ml-auto flex gap-2">
          <button type="button" className={BUTTON} onClick={onEdit}>{t("conn.browser.edit")}</button>
          <button type="button" className={BUTTON} onClick={() => setConfirm({ kind: "remove" })}>{t("conn.browser.removeConnection")}</button>
        </span>
      </header>
      <Breadcrumbs folder={folder} rootName={connection.name} open={(path) => void listFolder(path)} t={t} />
      <div role="toolbar" aria-label={t("conn.browser.tools")} className="flex flex-wrap items-center gap-2">
        <button type="button" className={BUTTON} disabled={off} onClick={() => setEdit({ kind: "new", value: t("conn.browser.newFolderName") })}>
          <Icon name="plus" size={14} className="mr-1 inline" />{t("conn.browser.newFolder")}
        </button>
        <button type="button" className={BUTTON} disabled={off || !current} onClick={() => current && setEdit({ kind: "rename", entry: current, value: current.name })}>
          <Icon name="rename" size={14} className="mr-1 inline" />{t("conn.browser.rename")}
        </button>
        <button type="button" className={BUTTON} disabled={off || !current} onClick={() => current && setConfirm({ kind: "delete", entry: current })}>
          <Icon name="trash" size={14} className="mr-1 inline" />{t("conn.browser.delete")}
        </button>
        <button type="button" className={BUTTON} disabled={listing} onClick={() => void listFolder(folder, true)}>
          <Icon name="refresh" size={14} className="mr-1 inline" />{t("conn.browser.refresh")}
        </button>
        <label className="ml-auto flex items-center gap-1">
          <input type="checkbox" checked={allFiles} onChange={(e) => setAllFiles(e.target.checked)} />
          {t("conn.browser.allFiles")}
        </label>
      </div>
      {error && (
        <p role="alert" data-testid="browser-error" className="text-red-600">
          {error.text}
          <HelpLink href={error.help} i18n={i18n} />
        </p>
      )}
      <div className="flex min-h-0 flex-1 gap-3">
        <ul aria-label={t("conn.browser.tree")} className="hidden w-48 shrink-0 overflow-auto lg:block">{folderTreeRows(treeView, "/", 0)}</ul>
        <div ref={listRef} role="grid" aria-label={t("conn.browser.files")} tabIndex={0} onKeyDown={onListKey}
          className="min-h-40 flex-1 overflow-auto rounded border border-ui-border focus:outline-ui-focus">
          <div role="row" className="sticky top-0 grid grid-cols-[1fr_6rem_10rem] bg-ui-panel px-2 py-1 font-semibold">
            <span role="columnheader">{t("conn.browser.colName")}</span>
            <span role="columnheader">{t("conn.browser.colSize")}</span>
            <span role="columnheader">{t("conn.browser.colModified")}</span>
          </div>
          {edit?.kind === "new" && (
            <div role="row" className="px-2 py-1">
              {editField(edit.value, t("conn.browser.newFolderLabel"), (el) => el.select())}
            </div>
          )}
          {rows.map((r, i) => (
            <div
              key={r.path}
              role="row"
              data-row={i}
              data-name={r.name}
              aria-selected={i === index}
              className={`grid cursor-default grid-cols-[1fr_6rem_10rem] px-2 py-1 ${i === index ? "bg-ui-hover" : ""}`}
              onClick={(e) => {
                // The second press of a double click on a folder lands on its first entry: that takes no part.
                if (!clicks.click(e, r.path)) return;
                setSelected(i);
                listRef.current?.focus();
                if (r.kind === "folder") void listFolder(r.path);
                else if (mode === "save") setFileName(r.name);
              }}
              onDoubleClick={() => {
                if (clicks.double(r.path)) activate(r);
              }}
            >
              <span role="gridcell" className="flex min-w-0 items-center gap-1">
                <Icon name={r.kind === "folder" ? "folder" : "file"} size={14} />
                {edit?.kind === "rename" && edit.entry.path === r.path
                  ? editField(edit.value, t("conn.browser.renameLabel", { name: r.name }), (el) => {
                      const dot = r.kind === "file" ? r.name.lastIndexOf(".") : -1;
                      el.setSelectionRange(0, dot > 0 ? dot : r.name.length);
                    })
                  : <span className="truncate">{r.name}</span>}
              </span>
              <span role="gridcell">{r.kind === "file" ? formatEntrySize(r.size, language) : ""}</span>
              <span role="gridcell">{formatModified(r.modified, language)}</span>
            </div>
          ))}
          {entries !== null && rows.length === 0 && edit?.kind !== "new" && <p className="px-2 py-3 text-ui-muted">{t("conn.browser.empty")}</p>}
        </div>
      </div>
      <BrowserFooter
        mode={mode}
        fileName={fileName}
        onFileName={setFileName}
        disabled={off}
        listed={entries !== null}
        current={current}
        onSave={save}
        onOpen={(path) => void operate(() => onOpen(path), false)}
        t={t}
      />
      {confirm && (
        <BrowserConfirm
          question={confirm}
          connectionName={connection.name}
          onCancel={() => setConfirm(null)}
          onConfirm={(c) => {
            setConfirm(null);
            if (c.kind === "delete") void operate(() => manager.run(connection.id, (p) => p.delete(c.entry.path)));
            else if (c.kind === "overwrite") void operate(() => onSave(c.path), false);
            else onRemove();
          }}
          t={t}
        />
      )}
    </div>
  );
}
