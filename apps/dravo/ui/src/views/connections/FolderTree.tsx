// The file browser's ways among folders: the breadcrumbs of the folder
// listed, and the folder tree of each folder listed so far, with a button
// that opens or closes a folder's branch and one that lists it.

import type { ReactNode } from "react";

import type { Translate } from "../../platform/i18n/translator";
import { lastSegment, pathPrefixes } from "../../platform/connections/paths";
import { Icon } from "../controls/icons";

export interface FolderTreeView {
  /** The folder listed now. */
  readonly folder: string;
  /** The subfolders of each folder listed so far. */
  readonly tree: Readonly<Record<string, string[]>>;
  readonly expanded: ReadonlySet<string>;
  /** What the top folder is called: the connection's name. */
  readonly rootName: string;
  readonly toggle: (path: string) => void;
  readonly open: (path: string) => void;
  readonly t: Translate;
}

/** The tree item of `path` at `depth`, with its open branch below it. */
export function folderTreeRows(view: FolderTreeView, path: string, depth: number): ReactNode {
  const { folder, tree, expanded, rootName, toggle, open: list, t } = view;
  const open = expanded.has(path);
  const subs = tree[path];
  return (
    <li key={path}>
      <div className="flex items-center" style={{ paddingLeft: depth * 12 }}>
        <button type="button" className="h-6 w-6" aria-label={t(open ? "conn.browser.collapse" : "conn.browser.expand")} aria-expanded={open} onClick={() => toggle(path)}>
          <Icon name={open ? "chevronDown" : "chevronRight"} size={12} />
        </button>
        <button type="button" aria-current={path === folder ? "true" : undefined}
          className={`flex items-center gap-1 truncate ${path === folder ? "font-bold" : ""}`} onClick={() => list(path)}>
          {path === "/" ? <><Icon name="cloud" size={14} />{rootName}</> : lastSegment(path)}
        </button>
      </div>
      {open && subs && subs.length > 0 && <ul>{subs.map((s) => folderTreeRows(view, s, depth + 1))}</ul>}
    </li>
  );
}

/** The folder listed and each folder above it, each a button that lists it. */
export function Breadcrumbs({ folder, rootName, open, t }: { folder: string; rootName: string; open: (path: string) => void; t: Translate }) {
  return (
    <nav aria-label={t("conn.browser.breadcrumbs")} className="flex flex-wrap items-center gap-1">
      {pathPrefixes(folder).map((p, i) => (
        <span key={p} className="flex items-center gap-1">
          {i > 0 && <Icon name="chevronRight" size={12} />}
          <button type="button" className={p === folder ? "font-bold" : ""} aria-current={p === folder ? "location" : undefined} onClick={() => open(p)}>
            {p === "/" ? rootName : lastSegment(p)}
          </button>
        </span>
      ))}
    </nav>
  );
}
