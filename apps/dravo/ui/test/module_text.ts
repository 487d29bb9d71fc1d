// Tests only: a module's text, as a build step writes it, loaded as the page would load it.
export const loadModuleText = async (code: string) =>
  (await import(/* @vite-ignore */ `data:text/javascript;base64,${Buffer.from(code).toString("base64")}`)) as Record<
    string,
    unknown
  >;
