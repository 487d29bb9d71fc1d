// A group's controls drawn again only when what they show or act on
// changes: the ribbon is rebuilt on every state change, and most changes
// (a selection moving between like shapes) leave most groups as they are.

import { isValidElement, memo, type ReactNode } from "react";

interface KeepProps {
  readonly deps: readonly unknown[];
  readonly children: ReactNode;
}

const sameDeps = (a: KeepProps, b: KeepProps) => a.deps.length === b.deps.length && a.deps.every((d, i) => Object.is(d, b.deps[i]));

/** Its children, kept from the last drawing while every dependency is the same value. */
export const Keep = memo(function Keep({ children }: KeepProps) {
  return <>{children}</>;
}, sameDeps);

/**
 * Whether a rebuilt control draws as the one before it: the same node, or
 * an element of the same type and key whose props are the same values — a
 * `Keep` counting only its dependencies. A strip may keep what it drew of
 * items that are all alike.
 */
export function sameItem(a: ReactNode, b: ReactNode): boolean {
  if (Object.is(a, b)) return true;
  if (!isValidElement(a) || !isValidElement(b) || a.type !== b.type || a.key !== b.key) return false;
  if (a.type === Keep) return sameDeps(a.props as KeepProps, b.props as KeepProps);
  const pa = a.props as Record<string, unknown>, pb = b.props as Record<string, unknown>;
  const ka = Object.keys(pa);
  return ka.length === Object.keys(pb).length && ka.every((k) => Object.prototype.hasOwnProperty.call(pb, k) && Object.is(pa[k], pb[k]));
}
