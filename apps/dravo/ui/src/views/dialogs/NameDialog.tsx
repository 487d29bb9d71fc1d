// A dialog asking for one name (renaming a section or a layout): the
// current name, selected on first focus for typing over; OK is off while the
// trimmed name is empty and hands the name on after closing.

import { useId, useRef, useState } from "react";

import { DialogFrame } from "../controls/Dialog";
import { DialogButtons } from "../controls/fields";

export interface NameDialogProps {
  readonly title: string;
  readonly label: string;
  readonly okLabel: string;
  /** The dialog's test id; the field's is `fieldTestId`. */
  readonly testId: string;
  readonly fieldTestId: string;
  readonly initial: string;
  readonly onName: (name: string) => void;
  readonly onClose: () => void;
}

export function NameDialog({ title, label, okLabel, testId, fieldTestId, initial, onName, onClose }: NameDialogProps) {
  const id = useId();
  const [name, setName] = useState(initial);
  const selected = useRef(false);
  return (
    <DialogFrame open title={title} onClose={onClose} testId={testId}>
      <form
        className="w-72 max-w-full"
        onSubmit={(e) => {
          e.preventDefault();
          if (name.trim() === "") return;
          onClose();
          onName(name);
        }}
      >
        <label htmlFor={id} className="mb-1 block text-sm">
          {label}
        </label>
        <input
          id={id}
          type="text"
          autoComplete="off"
          autoFocus
          data-testid={fieldTestId}
          value={name}
          onChange={(e) => setName(e.currentTarget.value)}
          onFocus={(e) => {
            if (selected.current) return;
            selected.current = true;
            e.currentTarget.select();
          }}
          className="h-7 w-full rounded border border-ui-border bg-ui-bg px-2 text-sm focus:border-ui-focus focus:outline-none"
        />
        <DialogButtons onCancel={onClose} okLabel={okLabel} okDisabled={name.trim() === ""} />
      </form>
    </DialogFrame>
  );
}
