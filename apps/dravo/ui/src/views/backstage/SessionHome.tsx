// The backstage home page over the document session: the recent list, then
// the privacy section.

import type { DocumentSession } from "../../document/session/document_session";
import { ConnectionsPrivacy } from "../connections/ConnectionPrompts";
import { PrivacySection } from "../privacy/PrivacySection";
import { RecentDocuments } from "./RecentDocuments";

export function SessionHome({ session, onClose, toast, disabled }: { session: DocumentSession; onClose: () => void; toast: (text: string) => void; disabled?: boolean }) {
  return (
    <div className="flex flex-col gap-6">
      <RecentDocuments session={session} onClose={onClose} disabled={disabled} />
      <PrivacySection session={session.privacy()} toast={toast} />
      {session.connections() && <ConnectionsPrivacy manager={session.connections()!} />}
    </div>
  );
}
