// The presenter's link to its audience window: the show id, the channel and
// the window, opened on the desktop through the shell and in a browser as a
// pop-up; the monitor the audience window goes to.
//
// API:
// - chooseMonitor(list, choice, point) → the audience monitor or null (pure)
// - popupFeatures(monitor, availWidth) → the pop-up's feature text (pure)
// - audienceAddress(href, id) → the page's own address with "?audience=" + id
// - openAudienceLink(options) → { id, sync, window: Promise<AudienceWindow | null> }
// - desktopMonitors() / swapDisplays() → the shell's monitor list and swap
import { allWindows, createWebviewWindow, currentMonitor, currentWindow, hasBridge, invoke, scaleFactor, windowByLabel } from "../../platform/native/bridge";
import { audienceLabel } from "../../platform/host/role";
import { audienceWindowName } from "../../platform/settings/names";
import { checkAudienceMessage, newShowId, openSyncChannel, type AudienceMessage, type ChannelPort, type PresenterMessage, type SyncChannel } from "./sync";

export interface ShowMonitor {
  readonly id: string;
  readonly label: string;
  readonly primary: boolean;
  readonly x: number;
  readonly y: number;
  readonly width: number;
  readonly height: number;
}

/**
 * The monitor the audience window goes to: "primary" the primary one, a
 * monitor id that one; otherwise, with two or more, the first that does not
 * hold the reference point (or is not the primary one when there is no
 * point). Null for none.
 */
export function chooseMonitor(list: readonly ShowMonitor[], choice: string, point: { x: number; y: number } | null): ShowMonitor | null {
  if (list.length === 0) return null;
  if (choice === "primary") {
    const p = list.find((m) => m.primary);
    if (p) return p;
  } else if (choice !== "auto") {
    const m = list.find((x) => x.id === choice);
    if (m) return m;
  }
  if (list.length < 2) return null;
  const holding = point
    ? list.find((m) => point.x >= m.x && point.x < m.x + m.width && point.y >= m.y && point.y < m.y + m.height)
    : list.find((m) => m.primary);
  return list.find((m) => m !== holding) ?? null;
}

/** What the monitor choice reads as: a catalogue key, or the chosen monitor's own label. */
export function choiceLabel(choice: string, list: readonly ShowMonitor[]): { key: "dravo.monitor.auto" | "dravo.monitor.primary" } | { text: string } {
  if (choice === "primary") return { key: "dravo.monitor.primary" };
  const m = choice === "auto" ? undefined : list.find((x) => x.id === choice);
  return m ? { text: m.label } : { key: "dravo.monitor.auto" };
}

interface ScreenDetailed {
  readonly label?: string;
  readonly isPrimary?: boolean;
  readonly left: number;
  readonly top: number;
  readonly width: number;
  readonly height: number;
}

// Browser interfaces the DOM typings do not have yet, each optional.
type WindowWithScreens = Window & { getScreenDetails?: () => Promise<{ screens: readonly ScreenDetailed[] }> };
type GlobalWithPresentation = typeof globalThis & {
  PresentationRequest?: new (urls: string[]) => { start(): Promise<PresentationConnectionLike> };
};

/** The browser's screens where it offers their details (asking may be refused: none then). */
export async function detectBrowserMonitors(label: (n: number) => string): Promise<ShowMonitor[]> {
  const get = (window as WindowWithScreens).getScreenDetails;
  if (typeof get !== "function") return [];
  try {
    const { screens } = await get.call(window);
    return screens.map((s, i) => ({
      id: s.label || `screen-${i + 1}`, label: s.label || label(i + 1), primary: s.isPrimary === true, x: s.left, y: s.top, width: s.width, height: s.height,
    }));
  } catch {
    return [];
  }
}

/** The pop-up's window features: the monitor's geometry, or half the screen's width at 16:9. */
export function popupFeatures(monitor: ShowMonitor | null, availWidth: number): string {
  if (monitor) {
    return `popup,left=${Math.round(monitor.x)},top=${Math.round(monitor.y)},width=${Math.round(monitor.width)},height=${Math.round(monitor.height)}`;
  }
  const w = Math.max(640, Math.round(availWidth / 2));
  return `popup,width=${w},height=${Math.round((w * 9) / 16)}`;
}

/** The page's own address with the query "?audience=" + id and no fragment. */
export function audienceAddress(href: string, id: string): string {
  const u = new URL(href);
  u.search = `?audience=${id}`;
  u.hash = "";
  return u.toString();
}

/** The audience window as the presenter sees it. */
export interface AudienceWindow {
  /** True, false, or null when it cannot be told. */
  isOpen(): boolean | null;
  close(): void;
}

export interface AudienceLink {
  readonly id: string;
  readonly sync: SyncChannel<AudienceMessage, PresenterMessage>;
  /** Resolves to the window once it is ready, or null when none could be opened. */
  readonly window: Promise<AudienceWindow | null>;
}

interface ShellMonitor {
  index: number;
  name?: string | null;
  primary: boolean;
  x: number;
  y: number;
  width: number;
  height: number;
}

/** The shell's monitors; a failure gives none. */
export async function desktopMonitors(label: (n: number) => string): Promise<ShowMonitor[]> {
  try {
    const list = (await invoke("show_monitors")) as ShellMonitor[];
    if (!Array.isArray(list)) return [];
    return list.map((m) => ({
      id: String(m.index), label: m.name?.trim() || label(m.index + 1), primary: m.primary === true, x: m.x, y: m.y, width: m.width, height: m.height,
    }));
  } catch {
    return [];
  }
}

/** Swaps the document and audience windows between their monitors; false on any failure. */
export async function swapDisplays(): Promise<boolean> {
  try {
    return (await invoke("show_swap_displays")) === true;
  } catch {
    return false;
  }
}

export interface OpenLinkOptions {
  /** The stored monitor choice. */
  readonly choice: string;
  /** The browser's last detected monitors. */
  readonly browserMonitors?: readonly ShowMonitor[];
  readonly monitorLabel: (n: number) => string;
  /** The audience window's title. */
  readonly title: string;
  /** The number of slides the show plays (actions are checked against it). */
  readonly count: () => number;
  readonly port?: (name: string) => ChannelPort;
}

async function openDesktopWindow(address: string, opts: OpenLinkOptions): Promise<AudienceWindow | null> {
  const me = await currentWindow();
  const label = audienceLabel(me.label);
  const old = await windowByLabel(label).catch(() => null);
  if (old) await old.close().catch(() => undefined);
  const monitors = await desktopMonitors(opts.monitorLabel);
  let point: { x: number; y: number } | null = null;
  try {
    const [mon, scale] = await Promise.all([currentMonitor(), scaleFactor()]);
    if (mon) point = { x: mon.position.x / (scale || 1) + 1, y: mon.position.y / (scale || 1) + 1 };
  } catch {
    point = null;
  }
  const monitor = chooseMonitor(monitors, opts.choice, point);
  const u = new URL(address);
  const page = `${u.pathname}${u.search}`;
  try {
    // On the chosen monitor, full screen; without one wherever the shell puts it, 960 × 540.
    await createWebviewWindow(label, page, {
      title: opts.title, width: 960, height: 540, ...(monitor ? { x: monitor.x, y: monitor.y, fullscreen: true } : {}),
    });
  } catch {
    return null;
  }
  return {
    isOpen: () => null,
    close: () => void allWindows().then((labels) => (labels.includes(label) ? windowByLabel(label).then((w) => w?.close()) : undefined)).catch(() => undefined),
  };
}

function openBrowserWindow(address: string, id: string, opts: OpenLinkOptions): AudienceWindow | null {
  const monitor = chooseMonitor(opts.browserMonitors ?? [], opts.choice, typeof window === "undefined" ? null : { x: window.screenX + 1, y: window.screenY + 1 });
  const avail = typeof screen === "undefined" ? 1280 : screen.availWidth;
  let popup: Window | null = null;
  try {
    popup = window.open(address, audienceWindowName(id), popupFeatures(monitor, avail));
  } catch {
    popup = null;
  }
  if (popup) return { isOpen: () => !popup.closed, close: () => popup.close() };
  return null;
}

interface PresentationConnectionLike {
  readonly state: string;
  terminate(): void;
}

/** The environment's presentation display with the audience address, or null when there is none or it is refused. */
async function presentationDisplay(address: string): Promise<AudienceWindow | null> {
  const Request = (globalThis as GlobalWithPresentation).PresentationRequest;
  if (typeof Request !== "function") return null;
  try {
    const connection = await new Request([address]).start();
    return {
      isOpen: () => connection.state !== "terminated" && connection.state !== "closed",
      close: () => {
        try {
          connection.terminate();
        } catch {
          // gone already
        }
      },
    };
  } catch {
    return null;
  }
}

/** Opens the link: the id, the channel as "presenter" and the audience window. */
export function openAudienceLink(opts: OpenLinkOptions): AudienceLink {
  const id = newShowId();
  const sync = openSyncChannel<AudienceMessage, PresenterMessage>(id, "presenter", (m) => checkAudienceMessage(m, opts.count()), opts.port);
  const address = audienceAddress(window.location.href, id);
  const win = hasBridge()
    ? openDesktopWindow(address, opts)
    : Promise.resolve(openBrowserWindow(address, id, opts)).then((w) => w ?? presentationDisplay(address));
  return { id, sync, window: win.catch(() => null) };
}
