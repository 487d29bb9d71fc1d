// A text field that commits what was typed when it loses the focus or on
// Enter (which it consumes); other keys may go to the field's own handler.
import type { FocusEvent, KeyboardEvent } from "react";

export function commitOnBlurOrEnter(commit: (text: string) => void, otherKey?: (e: KeyboardEvent<HTMLInputElement>) => void) {
  return {
    onBlur: (e: FocusEvent<HTMLInputElement>) => commit(e.currentTarget.value),
    onKeyDown: (e: KeyboardEvent<HTMLInputElement>) => {
      if (e.key === "Enter") {
        e.preventDefault();
        commit(e.currentTarget.value);
      } else otherKey?.(e);
    },
  };
}
