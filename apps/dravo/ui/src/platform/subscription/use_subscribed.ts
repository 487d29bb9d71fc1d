// A view's read of something that tells of its changes (a store, a cache, a
// service): read again on each change, with one subscription for as long as
// the source stays the same, and none while there is no source.

import { useCallback, useSyncExternalStore } from "react";

export interface Subscribable {
  subscribe(listener: () => void): () => void;
}

const unsubscribed = () => undefined;

/** What `read` answers now, the view drawn again when `source` tells of a change. */
export function useSubscribed<T>(source: Subscribable | null | undefined, read: () => T): T {
  const subscribe = useCallback((listener: () => void) => (source ? source.subscribe(listener) : unsubscribed), [source]);
  return useSyncExternalStore(subscribe, read);
}
