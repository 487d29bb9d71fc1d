// Menus: the menu list of every drop-down, the context menu opened at a
// point, the popover behind a small button and a minimal drop-down menu.
// Each turns into a bottom sheet in the compact layout.

import { useEffect, useId, useLayoutEffect, useRef, useState, type ReactNode } from "react";

import { BottomSheet, SheetBody } from "./BottomSheet";
import { useCompact } from "../window/layout";
import { usePopup } from "../window/popups";
import { groupPopupLeft } from "./folding";
import { useTranslation } from "../../platform/ui_language/react";
import { displayCombo } from "./combo";
import { Icon, type IconName } from "./icons";

export type MenuEntry =
  | { readonly separator: true; readonly label?: string }
  | {
      readonly separator?: false;
      readonly id: string;
      readonly label: string;
      readonly icon?: IconName | ReactNode;
      readonly shortcut?: string;
      readonly checked?: boolean;
      readonly disabled?: boolean;
      readonly onSelect: () => void;
    };

const platformName = () => (typeof navigator === "undefined" ? "" : navigator.platform || navigator.userAgent || "");

/** The displayed form of a combo in the current language. */
export function useComboText(): (combo: string) => string {
  const { language } = useTranslation();
  return (combo) => displayCombo(combo, language, platformName());
}

/** Moves focus among the enabled items of a menu on the arrow, Home and End keys; true when it took the key. */
export function moveMenuFocus(menu: HTMLElement, key: string): boolean {
  const items = [...menu.querySelectorAll<HTMLElement>('[role^="menuitem"]:not([aria-disabled="true"]):not([disabled])')];
  if (items.length === 0) return false;
  const i = items.indexOf(document.activeElement as HTMLElement);
  let next: number;
  if (key === "ArrowDown") next = i < 0 ? 0 : (i + 1) % items.length;
  else if (key === "ArrowUp") next = i < 0 ? items.length - 1 : (i - 1 + items.length) % items.length;
  else if (key === "Home") next = 0;
  else if (key === "End") next = items.length - 1;
  else return false;
  items[next].focus();
  return true;
}

function firstItem(menu: HTMLElement | null): void {
  menu?.querySelector<HTMLElement>('[role^="menuitem"]:not([aria-disabled="true"]):not([disabled])')?.focus();
}

function EntryIcon({ icon }: { icon: IconName | ReactNode }) {
  return <span className="flex w-4 min-w-4 justify-center">{typeof icon === "string" ? <Icon name={icon as IconName} /> : icon}</span>;
}

export interface MenuListProps {
  readonly label: string;
  readonly entries: readonly MenuEntry[];
  readonly onDone: () => void;
}

export function MenuList({ label, entries, onDone }: MenuListProps) {
  const ref = useRef<HTMLDivElement>(null);
  const combo = useComboText();
  useEffect(() => firstItem(ref.current), []);
  return (
    <div
      ref={ref}
      role="menu"
      aria-label={label}
      className="min-w-44 overflow-y-auto py-0.5"
      style={{ maxHeight: "calc(100vh - 112px)" }}
      onKeyDown={(e) => {
        if (ref.current && moveMenuFocus(ref.current, e.key)) e.preventDefault();
      }}
    >
      {entries.map((entry, i) =>
        entry.separator ? (
          entry.label ? (
            <div key={`s${i}`} className="mt-1 border-t border-ui-border px-2 pt-1 text-[11px] font-medium text-ui-muted">
              {entry.label}
            </div>
          ) : (
            <div key={`s${i}`} role="separator" className="my-1 h-px bg-ui-border" />
          )
        ) : (
          <button
            key={entry.id}
            type="button"
            role={entry.checked === undefined ? "menuitem" : "menuitemradio"}
            aria-checked={entry.checked === undefined ? undefined : entry.checked}
            disabled={entry.disabled}
            data-testid={`menu-${entry.id}`}
            className="flex w-full items-center gap-2 px-2 py-1 text-left text-sm hover:bg-ui-hover aria-checked:bg-ui-active disabled:opacity-40"
            onClick={() => {
              onDone();
              entry.onSelect();
            }}
          >
            <EntryIcon icon={entry.icon ?? null} />
            <span className="flex-1 truncate whitespace-nowrap">{entry.label}</span>
            {entry.shortcut && <span className="ml-3 text-xs text-ui-muted">{combo(entry.shortcut)}</span>}
          </button>
        ),
      )}
    </div>
  );
}

export type ContextEntry =
  | { readonly separator: true }
  | { readonly separator?: false; readonly id: string; readonly label: string; readonly shortcut?: string; readonly disabled?: boolean; readonly onSelect: () => void };

export interface ContextMenuProps {
  readonly position: { readonly x: number; readonly y: number } | null;
  readonly label: string;
  readonly entries: readonly ContextEntry[];
  readonly onClose: () => void;
}

/** The position that keeps a box 4 px inside the window. */
export function placeInside(at: number, size: number, room: number): number {
  return Math.max(0, Math.min(at, room - size - 4));
}

function ContextRows({ entries, onClose, tall }: { entries: readonly ContextEntry[]; onClose: () => void; tall: boolean }) {
  const combo = useComboText();
  return entries.map((entry, i) =>
    entry.separator ? (
      <div key={`s${i}`} role="separator" className="my-1 h-px bg-ui-border" />
    ) : (
      <button
        key={entry.id}
        type="button"
        role="menuitem"
        disabled={entry.disabled}
        data-testid={`context-${entry.id}`}
        className={`flex w-full items-center justify-between gap-6 px-3 text-left hover:bg-ui-hover disabled:cursor-not-allowed disabled:opacity-40 ${tall ? "min-h-11" : "py-1"}`}
        onClick={() => {
          onClose();
          entry.onSelect();
        }}
      >
        <span>{entry.label}</span>
        {entry.shortcut && <span className="text-xs text-ui-muted">{combo(entry.shortcut)}</span>}
      </button>
    ),
  );
}

function OpenContextMenu({ position, label, entries, onClose }: ContextMenuProps & { position: { x: number; y: number } }) {
  const compact = useCompact();
  const ref = useRef<HTMLDivElement>(null);
  const [at, setAt] = useState(position);
  const latestClose = useRef(onClose);
  latestClose.current = onClose;
  useLayoutEffect(() => {
    const el = ref.current;
    if (!el || compact) return;
    const r = el.getBoundingClientRect();
    setAt({ x: placeInside(position.x, r.width, window.innerWidth), y: placeInside(position.y, r.height, window.innerHeight) });
  }, [position.x, position.y, compact]);
  useEffect(() => {
    const el = ref.current;
    const before = document.activeElement as HTMLElement | null;
    firstItem(el);
    const onDown = (e: MouseEvent) => {
      if (el && !el.contains(e.target as Node)) latestClose.current();
    };
    window.addEventListener("mousedown", onDown, true);
    return () => {
      window.removeEventListener("mousedown", onDown, true);
      if (el && el.contains(document.activeElement) && before?.isConnected) before.focus();
      else if ((document.activeElement === document.body || document.activeElement === null) && before?.isConnected) before.focus();
    };
  }, []);
  usePopup(true, onClose, ref);
  const onKeyDown = (e: React.KeyboardEvent) => {
    if (ref.current && moveMenuFocus(ref.current, e.key)) {
      e.preventDefault();
      e.stopPropagation();
    } else if (e.key === "Tab") {
      e.preventDefault();
      e.stopPropagation();
      onClose();
    }
  };
  const menu = (
    <div
      ref={ref}
      role="menu"
      aria-label={label}
      data-testid="context-menu"
      onKeyDown={onKeyDown}
      onContextMenu={(e) => e.preventDefault()}
      className={compact ? "text-sm" : "fixed z-50 min-w-48 rounded border border-ui-border bg-ui-panel py-1 text-sm text-ui-fg shadow-lg"}
      style={compact ? undefined : { left: at.x, top: at.y }}
    >
      <ContextRows entries={entries} onClose={onClose} tall={compact} />
    </div>
  );
  return compact ? (
    <BottomSheet name="context-sheet" onClose={onClose}>
      <div data-sheet-body="" className="min-h-0 flex-1 overflow-auto px-3">
        {menu}
      </div>
    </BottomSheet>
  ) : (
    menu
  );
}

export function ContextMenu(props: ContextMenuProps) {
  if (!props.position) return null;
  return <OpenContextMenu {...props} position={props.position} />;
}

export interface PopoverProps {
  readonly label: string;
  readonly disabled?: boolean;
  readonly trigger: ReactNode;
  readonly role?: "dialog" | "menu";
  readonly children: (close: () => void) => ReactNode;
  readonly testId?: string;
  /** The bottom sheet's name in the compact layout. */
  readonly sheetName?: string;
  /** Which edge of the button the panel lines up with. */
  readonly align?: "left" | "right";
  /** The button's classes, in place of the small square one. */
  readonly buttonClassName?: string;
}

export function Popover({ label, disabled, trigger, role = "dialog", children, testId, sheetName = "popover-sheet", align = "left", buttonClassName }: PopoverProps) {
  const compact = useCompact();
  const [open, setOpen] = useState(false);
  const triggerRef = useRef<HTMLButtonElement>(null);
  const popupRef = useRef<HTMLDivElement>(null);
  const popupId = useId();
  const closeAndReturn = () => {
    setOpen(false);
    triggerRef.current?.focus();
  };
  useEffect(() => {
    if (disabled) setOpen(false);
  }, [disabled]);
  useEffect(() => {
    if (!open || compact) return;
    const onDown = (e: MouseEvent) => {
      const t = e.target as Node;
      if (!popupRef.current?.contains(t) && !triggerRef.current?.contains(t)) setOpen(false);
    };
    window.addEventListener("mousedown", onDown, true);
    return () => window.removeEventListener("mousedown", onDown, true);
  }, [open, compact]);
  return (
    <span className="relative inline-block">
      <button
        ref={triggerRef}
        type="button"
        aria-label={label}
        aria-haspopup={role}
        aria-expanded={open}
        aria-controls={open ? popupId : undefined}
        disabled={disabled}
        data-testid={testId}
        className={buttonClassName ?? "inline-flex h-7 w-7 items-center justify-center rounded hover:bg-ui-hover aria-expanded:bg-ui-hover disabled:opacity-40"}
        onClick={() => setOpen((o) => !o)}
      >
        {trigger}
      </button>
      {open &&
        (compact ? (
          <BottomSheet name={sheetName} onClose={() => setOpen(false)}>
            <SheetBody label={label} role={role} id={popupId} onClose={closeAndReturn}>
              {children(closeAndReturn)}
            </SheetBody>
          </BottomSheet>
        ) : (
          <PopoverPanel id={popupId} role={role} label={label} align={align} innerRef={popupRef} anchor={triggerRef} onEscape={closeAndReturn}>
            {children(closeAndReturn)}
          </PopoverPanel>
        ))}
    </span>
  );
}

// The panel floats above everything, placed in window coordinates below its
// trigger (its left or right edge on the trigger's), so that no clipping
// container it sits in (a ribbon strip with its hidden overflow) cuts it off.
function PopoverPanel({ id, role, label, align, innerRef, anchor, onEscape, children }: { id: string; role: string; label: string; align: "left" | "right"; innerRef: React.RefObject<HTMLDivElement | null>; anchor: React.RefObject<HTMLButtonElement | null>; onEscape: () => void; children: ReactNode }) {
  usePopup(true, onEscape, innerRef);
  const [pos, setPos] = useState<{ left: number; top: number } | null>(null);
  useLayoutEffect(() => {
    const el = innerRef.current;
    if (!el || !anchor.current) return;
    const a = anchor.current.getBoundingClientRect();
    const r = el.getBoundingClientRect();
    const below = a.bottom + 4;
    // Above the trigger when the room below is too small and there is more above.
    const top = below + r.height > window.innerHeight - 4 && a.top - 4 - r.height >= 4 ? a.top - 4 - r.height : below;
    const left = align === "right" ? a.right - r.width : a.left;
    setPos({ left: groupPopupLeft(Math.max(4, left), r.width, window.innerWidth), top: placeInside(top, r.height, window.innerHeight) });
  }, [align, anchor, innerRef]);
  // Until placed the panel is transparent rather than hidden, so that what
  // opens inside it can take focus at once.
  return (
    <div ref={innerRef} id={id} role={role} aria-label={label}
      className="fixed z-50 rounded border border-ui-border bg-ui-panel p-2 text-ui-fg shadow-lg"
      style={pos ? { left: pos.left, top: pos.top } : { opacity: 0, left: 0, top: 0 }}>
      {children}
    </div>
  );
}

export interface DropdownItem<V extends string> {
  readonly value: V;
  readonly label: string;
  readonly icon?: ReactNode;
}

export function DropdownMenu<V extends string>({ label, disabled, trigger, items, onSelect }: { label: string; disabled?: boolean; trigger: ReactNode; items: readonly DropdownItem<V>[]; onSelect: (value: V) => void }) {
  return (
    <Popover label={label} disabled={disabled} trigger={trigger} role="menu">
      {(close) => <DropdownList items={items} onPick={(v) => { onSelect(v); close(); }} />}
    </Popover>
  );
}

function DropdownList<V extends string>({ items, onPick }: { items: readonly DropdownItem<V>[]; onPick: (v: V) => void }) {
  const ref = useRef<HTMLDivElement>(null);
  useEffect(() => firstItem(ref.current), []);
  return (
    <div
      ref={ref}
      className="min-w-36"
      onKeyDown={(e) => {
        if ((e.key === "ArrowDown" || e.key === "ArrowUp") && ref.current && moveMenuFocus(ref.current, e.key)) e.preventDefault();
      }}
    >
      {items.map((item) => (
        <button key={item.value} type="button" role="menuitem" className="flex w-full items-center gap-2 px-2 py-1 text-left text-sm hover:bg-ui-hover" onClick={() => onPick(item.value)}>
          {item.icon}
          <span>{item.label}</span>
        </button>
      ))}
    </div>
  );
}
