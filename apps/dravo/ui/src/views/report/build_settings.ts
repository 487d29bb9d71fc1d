// The report's build settings (DRAVO_REPORT_RELAY_URL, DRAVO_REPORT_ISSUES_URL
// at build time); empty where the build names none, as in unit tests.

declare const __DRAVO_REPORT_RELAY_URL__: string | undefined;
declare const __DRAVO_REPORT_ISSUES_URL__: string | undefined;

export const REPORT_RELAY_SETTING: string = typeof __DRAVO_REPORT_RELAY_URL__ === "string" ? __DRAVO_REPORT_RELAY_URL__ : "";
export const REPORT_ISSUES_SETTING: string = typeof __DRAVO_REPORT_ISSUES_URL__ === "string" ? __DRAVO_REPORT_ISSUES_URL__ : "";

/** The issue list's address as the public note shows it: without "https://". */
export function issuesShown(url: string): string {
  return url.trim().replace(/^https:\/\//, "");
}
