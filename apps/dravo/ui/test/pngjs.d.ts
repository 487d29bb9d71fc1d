// The part of pngjs the tests use.
declare module "pngjs" {
  interface Picture { width: number; height: number; data: Buffer }
  export const PNG: {
    new (size: { width: number; height: number }): Picture;
    sync: { read(data: Buffer): Picture; write(picture: Picture): Buffer };
  };
}
