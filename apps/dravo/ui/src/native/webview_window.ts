// Creating a webview window: loaded only when the page first opens a second
// window (the audience window of a slide show).
import { invoke, type NewWindowOptions } from "./bridge";

export async function openWebviewWindow(label: string, options: NewWindowOptions): Promise<void> {
  await invoke<void>("plugin:webview|create_webview_window", {
    options: { label, ...options },
  });
}
