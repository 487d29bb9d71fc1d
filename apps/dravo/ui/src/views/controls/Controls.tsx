// The controls ribbon groups are built from, in their wide form and, inside
// the compact strip, their touch form.

import { useEffect, useLayoutEffect, useRef, useState, type KeyboardEvent, type ReactNode } from "react";

import { useCompact, useCompactStrip } from "../window/layout";
import { BottomSheet } from "./BottomSheet";
import { usePopup } from "../window/popups";
import { useTranslation } from "../../platform/ui_language/react";
import { groupPopupLeft } from "./folding";
import { FormatIcon, Icon, type FormatIconName, type IconName } from "./icons";
import { MenuList, useComboText, type MenuEntry } from "./Menu";
import { galleryMove, isGalleryKey } from "./keys";

export type IconArg = IconName | ReactNode;
export type Size = "small" | "large";

function drawIcon(icon: IconArg | undefined, size: number): ReactNode {
  if (icon === undefined || icon === null) return null;
  return typeof icon === "string" ? <Icon name={icon as IconName} size={size} /> : icon;
}

/** The tooltip rule: the tooltip (else the label), then the displayed combo in parentheses. */
export function useTooltip(): (label: string, tooltip?: string, shortcut?: string) => string {
  const combo = useComboText();
  return (label, tooltip, shortcut) => {
    const text = tooltip ?? label;
    return shortcut ? `${text} (${combo(shortcut)})` : text;
  };
}

// Each button a stacking context of its own, enabled or not: the dimming of a
// disabled one is then painted alone, where starting or ending a stacking
// context would lay out the whole window around it.
const BASE = "isolate rounded text-ui-fg hover:bg-ui-hover disabled:cursor-not-allowed disabled:opacity-40 aria-pressed:bg-ui-active aria-expanded:bg-ui-hover";

// The label of a large button: two 12 px lines under the 2 px top space and
// the 22 px icon fill its 48 px. An 11 px line of the font is 15 px from
// ascent to descent, so the box that clips the lines reaches 2 px above
// them, into the icon's box (whose glyph keeps clear of its edge), and
// 1 px below them, to the button's foot. A word wider than the 80 px
// breaks where the language hyphenates it (the document's lang, or a soft
// hyphen in the text), else anywhere rather than being cut off.
const LARGE_LABEL = "-mt-[3px] line-clamp-2 max-w-20 pt-0.5 pb-px text-[11px] leading-[12px] hyphens-auto wrap-anywhere";

export interface ButtonProps {
  readonly label: string;
  readonly icon?: IconArg;
  readonly size?: Size;
  readonly showLabel?: boolean;
  readonly pressed?: boolean;
  readonly disabled?: boolean;
  readonly shortcut?: string;
  readonly tooltip?: string;
  readonly onClick?: () => void;
}

export function RibbonButton({ label, icon, size = "small", showLabel, pressed, disabled, shortcut, tooltip, onClick }: ButtonProps) {
  const touch = useCompactStrip();
  const tip = useTooltip();
  const common = { type: "button" as const, "aria-label": label, "aria-pressed": pressed, disabled, onClick };
  if (touch)
    return (
      <button {...common} className={`${BASE} flex min-h-11 min-w-11 shrink-0 flex-col items-center justify-center text-[10px] leading-[11px]`}>
        {drawIcon(icon, 22)}
        <span className="whitespace-nowrap">{label}</span>
      </button>
    );
  if (size === "large")
    return (
      <button {...common} title={tip(label, tooltip, shortcut)} className={`${BASE} flex h-12 min-w-11 flex-col items-center pt-0.5`}>
        {drawIcon(icon, 22)}
        <span data-large-label="" className={LARGE_LABEL}>{label}</span>
      </button>
    );
  return (
    <button {...common} title={tip(label, tooltip, shortcut)} className={`${BASE} inline-flex h-6 min-w-6 items-center gap-1 px-1 text-xs`}>
      {drawIcon(icon, 16)}
      {(showLabel || icon === undefined) && <span className="whitespace-nowrap">{label}</span>}
    </button>
  );
}

export function ToggleIconButton({ label, icon, pressed, disabled, onClick }: { label: string; icon: FormatIconName; pressed: boolean; disabled?: boolean; onClick: () => void }) {
  const touch = useCompactStrip();
  return touch ? (
    <button type="button" aria-label={label} aria-pressed={pressed} disabled={disabled} onClick={onClick}
      className={`${BASE} flex min-h-11 min-w-11 shrink-0 flex-col items-center justify-center text-[10px] leading-[11px]`}>
      <FormatIcon name={icon} size={20} />
      <span>{label}</span>
    </button>
  ) : (
    <button type="button" aria-label={label} aria-pressed={pressed} disabled={disabled} onClick={onClick}
      className={`${BASE} inline-flex h-7 w-7 items-center justify-center`}>
      <FormatIcon name={icon} size={16} />
    </button>
  );
}

export type MenuContent = readonly MenuEntry[] | ((close: () => void) => ReactNode);

/** The popup of a menu or split button: anchored below in the wide layout, a sheet in the compact one. */
function useMenuPopup(disabled: boolean | undefined) {
  const [open, setOpen] = useState(false);
  const anchor = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    if (disabled) setOpen(false);
  }, [disabled]);
  const close = () => {
    setOpen(false);
    anchor.current?.focus();
  };
  return { open, setOpen, anchor, close };
}

function MenuPopup({ label, menu, anchor, onClose, onDismiss }: { label: string; menu: MenuContent; anchor: React.RefObject<HTMLButtonElement | null>; onClose: () => void; onDismiss: () => void }) {
  const compact = useCompact();
  const ref = useRef<HTMLDivElement>(null);
  const [pos, setPos] = useState<{ left: number; top: number } | null>(null);
  // Escape closes the innermost popup wherever focus is (on the opener too)
  // and goes no further, so it never also reaches the window's shortcuts.
  usePopup(!compact, onClose, ref);
  useLayoutEffect(() => {
    if (compact || !anchor.current || !ref.current) return;
    const a = anchor.current.getBoundingClientRect();
    setPos({ left: groupPopupLeft(a.left, ref.current.getBoundingClientRect().width, window.innerWidth), top: a.bottom + 2 });
  }, [compact, anchor]);
  useEffect(() => {
    if (compact) return;
    const onDown = (e: MouseEvent) => {
      const t = e.target as Node;
      if (!ref.current?.contains(t) && !anchor.current?.contains(t)) onDismiss();
    };
    window.addEventListener("mousedown", onDown, true);
    return () => window.removeEventListener("mousedown", onDown, true);
  }, [compact, anchor, onDismiss]);
  const onKeyDown = (e: KeyboardEvent) => {
    if (e.key === "Escape" && !e.defaultPrevented) {
      e.preventDefault();
      e.stopPropagation();
      onClose();
    }
  };
  const body = typeof menu === "function"
    ? <div role="dialog" aria-label={label}>{menu(onClose)}</div>
    : <MenuList label={label} entries={menu} onDone={onClose} />;
  if (compact)
    return <BottomSheet name="popup-sheet" onClose={onClose}><div aria-label={label} onKeyDown={onKeyDown}>{body}</div></BottomSheet>;
  // Until placed the popup is transparent rather than hidden, so that what
  // opens inside it can take focus at once.
  return (
    <div ref={ref} data-popup="" onKeyDown={onKeyDown}
      className="fixed z-50 rounded border border-ui-border bg-ui-panel p-1 shadow-lg"
      style={pos ? { left: pos.left, top: pos.top } : { opacity: 0, left: 0, top: 0 }}>
      {body}
    </div>
  );
}

export interface MenuButtonProps {
  readonly label: string;
  readonly icon?: IconArg;
  readonly size?: Size;
  readonly showLabel?: boolean;
  readonly disabled?: boolean;
  readonly tooltip?: string;
  readonly menu: MenuContent;
}

export function MenuButton({ label, icon, size = "small", showLabel, disabled, tooltip, menu }: MenuButtonProps) {
  const touch = useCompactStrip();
  const tip = useTooltip();
  const { open, setOpen, anchor, close } = useMenuPopup(disabled);
  const kind = typeof menu === "function" ? "dialog" : "menu";
  const cls = touch
    ? "flex min-h-11 min-w-11 shrink-0 flex-col items-center justify-center text-[10px] leading-[11px]"
    : size === "large" ? "flex h-12 min-w-11 flex-col items-center pt-0.5 text-[11px]" : "inline-flex h-6 min-w-6 items-center gap-1 px-1 text-xs";
  return (
    <span className="relative inline-flex" data-popup-opener="">
      <button ref={anchor} type="button" aria-label={label} aria-haspopup={kind} aria-expanded={open} disabled={disabled}
        title={touch ? undefined : tip(label, tooltip)} className={`${BASE} ${cls}`}
        onClick={() => setOpen((o) => !o)}
        onKeyDown={(e) => {
          if (e.key === "ArrowDown" && !open) {
            e.preventDefault();
            setOpen(true);
          }
        }}>
        {drawIcon(icon, touch || size === "large" ? 22 : 16)}
        {(touch || size === "large" || showLabel || icon === undefined) && (
          <span data-large-label={size === "large" && !touch ? "" : undefined} className={`whitespace-nowrap ${size === "large" && !touch ? "pb-px leading-[12px]" : ""}`}>{label}</span>
        )}
        <span aria-hidden="true" className={`text-[10px] ${size === "large" && !touch ? "leading-[10px]" : ""}`}>▾</span>
      </button>
      {open && <MenuPopup label={label} menu={menu} anchor={anchor} onClose={close} onDismiss={() => setOpen(false)} />}
    </span>
  );
}

export interface SplitButtonProps extends ButtonProps {
  readonly menu: MenuContent;
  readonly menuLabel?: string;
}

export function SplitButton({ label, icon, size = "small", showLabel, disabled, shortcut, tooltip, onClick, menu, menuLabel }: SplitButtonProps) {
  const { t } = useTranslation();
  const touch = useCompactStrip();
  const tip = useTooltip();
  const arrowLabel = menuLabel ?? t("ribbon.options", { label });
  const { open, setOpen, anchor, close } = useMenuPopup(disabled);
  const onArrowKey = (e: KeyboardEvent) => {
    if (e.key === "ArrowDown" && !open) {
      e.preventDefault();
      setOpen(true);
    }
  };
  if (touch) {
    const content = (done: () => void) => (
      <div>
        <button type="button" data-split-main="" className="flex min-h-11 w-full items-center gap-2 border border-ui-border text-sm font-medium"
          onClick={() => (done(), onClick?.())}>{drawIcon(icon, 16)}{label}</button>
        {typeof menu === "function" ? menu(done) : <MenuList label={arrowLabel} entries={menu} onDone={done} />}
      </div>
    );
    return (
      <span className="relative inline-flex" data-popup-opener="">
        <button ref={anchor} type="button" data-split-menu={arrowLabel} aria-label={label} aria-haspopup="dialog" aria-expanded={open} disabled={disabled}
          className={`${BASE} flex min-h-11 min-w-11 shrink-0 flex-col items-center justify-center text-[10px] leading-[11px]`} onClick={() => setOpen((o) => !o)}>
          {drawIcon(icon, 22)}<span>{label}</span>
        </button>
        {open && <MenuPopup label={arrowLabel} menu={content} anchor={anchor} onClose={close} onDismiss={() => setOpen(false)} />}
      </span>
    );
  }
  return (
    <span className={`relative inline-flex ${size === "large" ? "flex-col" : "items-center"}`} data-popup-opener="">
      <button type="button" aria-label={label} disabled={disabled} title={tip(label, tooltip, shortcut)} onClick={onClick}
        className={`${BASE} ${size === "large" ? "flex h-7 min-w-11 items-center justify-center" : "inline-flex h-6 items-center gap-1 px-1 text-xs"}`}>
        {drawIcon(icon, size === "large" ? 22 : 16)}
        {size === "small" && (showLabel || icon === undefined) && <span>{label}</span>}
      </button>
      <button ref={anchor} type="button" aria-label={arrowLabel} title={arrowLabel} aria-haspopup={typeof menu === "function" ? "dialog" : "menu"}
        aria-expanded={open} disabled={disabled} onClick={() => setOpen((o) => !o)} onKeyDown={onArrowKey}
        className={`${BASE} ${size === "large" ? "flex h-5 items-center justify-center gap-0.5 text-[11px]" : "inline-flex h-6 w-4 items-center justify-center"}`}>
        {size === "large" && <span data-large-label="" className="whitespace-nowrap">{label}</span>}
        <span aria-hidden="true" className="text-[10px]">▾</span>
      </button>
      {open && <MenuPopup label={arrowLabel} menu={menu} anchor={anchor} onClose={close} onDismiss={() => setOpen(false)} />}
    </span>
  );
}

export function CheckBox({ label, checked, disabled, shortcut, onChange }: { label: string; checked: boolean; disabled?: boolean; shortcut?: string; onChange: (checked: boolean) => void }) {
  const tip = useTooltip();
  return (
    <label title={tip(label, undefined, shortcut)} className={`flex h-[17px] items-center gap-1.5 text-xs ${disabled ? "opacity-40" : ""}`}>
      <input type="checkbox" checked={checked} disabled={disabled} onChange={(e) => onChange(e.currentTarget.checked)} />
      {label}
    </label>
  );
}

export const Row = ({ children }: { children: ReactNode }) =>
  useCompactStrip() ? <>{children}</> : <div className="flex items-center gap-0.5">{children}</div>;
export const Stack = ({ children }: { children: ReactNode }) =>
  useCompactStrip() ? <>{children}</> : <div className="flex flex-col items-center gap-0.5">{children}</div>;

export interface GalleryItem {
  readonly id: string;
  readonly label: string;
  readonly preview?: ReactNode;
  readonly disabled?: boolean;
}

export interface GalleryProps {
  readonly label: string;
  readonly items: readonly GalleryItem[];
  readonly selected?: string;
  readonly onPick: (id: string) => void;
  readonly columns?: number;
  readonly variant?: "inline" | "dropdown";
  readonly icon?: IconArg;
  readonly size?: Size;
  readonly disabled?: boolean;
  readonly itemSize?: { readonly width: number; readonly height: number };
  readonly hideLabels?: boolean;
  readonly autoFocus?: boolean;
  readonly onItemContextMenu?: (id: string, at: { x: number; y: number }) => void;
}

/** The item grid of a gallery, with its key moves among the enabled items. */
export function GalleryGrid({ label, items, selected, onPick, columns, disabled, itemSize, hideLabels, autoFocus, onItemContextMenu }: GalleryProps) {
  const compact = useCompact();
  const ref = useRef<HTMLDivElement>(null);
  const cols = columns ?? items.length;
  useEffect(() => {
    if (!autoFocus || !ref.current) return;
    const list = [...ref.current.querySelectorAll<HTMLButtonElement>("[data-gallery-item]:not([disabled])")];
    (list.find((b) => b.dataset.galleryItem === selected) ?? list[0])?.focus();
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the focus goes in once, on opening; a later pick does not move it
  }, [autoFocus]);
  const drawnColumns = () => {
    const el = ref.current;
    if (!compact || !el) return cols;
    const tops = [...el.children].map((c) => (c as HTMLElement).offsetTop);
    return Math.max(1, tops.filter((top) => top === tops[0]).length);
  };
  const onKeyDown = (e: KeyboardEvent<HTMLDivElement>) => {
    if (!isGalleryKey(e.key) || !ref.current) return;
    e.preventDefault();
    const all = [...ref.current.querySelectorAll<HTMLButtonElement>("[data-gallery-item]")];
    const enabled = all.filter((b) => !b.disabled);
    const i = enabled.indexOf(document.activeElement as HTMLButtonElement);
    if (i < 0) return;
    const next = galleryMove(i, e.key, enabled.length, drawnColumns());
    if (next !== undefined) enabled[next].focus();
  };
  return (
    <div ref={ref} role="group" aria-label={label} onKeyDown={onKeyDown}
      className={`grid ${compact ? "gap-1" : "w-max gap-0.5"}`}
      style={{ gridTemplateColumns: compact ? "repeat(auto-fill, minmax(88px, 1fr))" : `repeat(${cols}, max-content)` }}>
      {items.map((item) => (
        <button key={item.id} type="button" data-gallery-item={item.id} aria-label={item.label} title={item.label}
          disabled={disabled || item.disabled}
          aria-pressed={selected === undefined ? undefined : item.id === selected}
          className={`flex flex-col items-center justify-center rounded border border-transparent hover:border-ui-border disabled:opacity-40 ${item.id === selected ? "border-ui-focus bg-ui-active" : ""} ${compact ? "min-h-11" : ""}`}
          style={compact ? undefined : { width: itemSize?.width ?? 56, height: itemSize?.height ?? 48 }}
          onClick={() => onPick(item.id)}
          onContextMenu={onItemContextMenu ? (e) => {
            e.preventDefault();
            const r = e.currentTarget.getBoundingClientRect();
            const keyboard = e.clientX === 0 && e.clientY === 0;
            onItemContextMenu(item.id, keyboard ? { x: r.left, y: r.bottom } : { x: e.clientX, y: e.clientY });
          } : undefined}>
          {item.preview}
          {!hideLabels && <span className="max-w-full truncate text-[10px]">{item.label}</span>}
        </button>
      ))}
    </div>
  );
}

export function Gallery(props: GalleryProps) {
  const touch = useCompactStrip();
  if ((props.variant ?? "inline") === "inline" && !touch) return <GalleryGrid {...props} />;
  const item = props.itemSize ?? { width: 96, height: 80 };
  return (
    <MenuButton label={props.label} icon={props.icon} size={props.size ?? "large"} disabled={props.disabled}
      menu={(close) => (
        <GalleryGrid {...props} columns={props.columns ?? 3} itemSize={item} autoFocus
          onPick={(id) => {
            close();
            props.onPick(id);
          }} />
      )} />
  );
}
