/** The look of the presenter console's buttons. */
export const consoleButton = "rounded border border-white/20 px-3 py-1 text-sm hover:bg-white/10 disabled:opacity-40";
