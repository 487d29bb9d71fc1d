// The request that opens the backstage on a page, taken by every mounted
// ribbon that has one.

export const OPEN_BACKSTAGE_EVENT = "corvane:open-backstage";

/** Asks the ribbon to open the backstage on `page` ("home" when none); true when a ribbon took it. */
export function requestBackstage(page = "home", target: Window = window): boolean {
  const event = new CustomEvent<string>(OPEN_BACKSTAGE_EVENT, { detail: page, cancelable: true });
  target.dispatchEvent(event);
  return event.defaultPrevented;
}
