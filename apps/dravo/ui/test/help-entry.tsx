// A bare page for the Help menu and the File view's report entry: both
// offer the problem report here, which opens nothing but a mark; and the
// Help menu before the report dialog itself.
import "../src/app/styles.css";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";

import { Backstage } from "../src/views/backstage/Backstage";
import { pageI18n } from "../src/platform/ui_language/page";
import { HelpMenu } from "../src/views/report/HelpMenu";
import { ReportDialog } from "../src/views/report/ReportDialog";
import { pageReportStore } from "./report_store";

const root = createRoot(document.getElementById("root")!);
const mark = (what: string) => document.body.setAttribute("data-opened", what);

export async function render(view: "help" | "backstage" | "report") {
  await pageI18n.setLanguage("en", false);
  const report = view === "report" ? pageReportStore("/relay", () => Promise.reject(new Error("no relay here")), "") : null;
  flushSync(() =>
    root.render(
      report ? (
        <div style={{ display: "flex", justifyContent: "flex-end", padding: 8 }}>
          <HelpMenu onReport={() => report.open()} />
          <ReportDialog store={report} issuesUrl="https://github.com/o/r/issues" />
        </div>
      ) : view === "help" ? (
        <div style={{ display: "flex", justifyContent: "flex-end", padding: 8 }}>
          <HelpMenu onReport={() => mark("report")} />
        </div>
      ) : (
        <Backstage
          open
          page="home"
          onClose={() => mark("closed")}
          onPage={() => undefined}
          facts={{ hasPrintPanel: false, hasInfoPage: false, hasConnections: false, canSaveRemote: false, exportDisabled: false, filesDisabled: false, canShare: false, reportOffered: true, actions: { new: true, close: true, options: true } }}
          actions={{ report: () => mark("report") }}
          appName="Corvane Dravo"
          version="3.14159.0"
          pages={{}}
        />
      ),
    ),
  );
}
