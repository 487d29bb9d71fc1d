// The pictures of a scene as Konva images: a slide's background picture
// (stretched or tiled) and a picture shape's image, processed where its
// settings ask for it.
import { Group, Image as KImage, Rect } from "react-konva";

import type { PictureProps } from "../../platform/model/generated";
import { pagePictures } from "./picture";
import { useImage } from "./use_image";
import { emuToPx } from "../geometry/units";

export function BackgroundPicture({ a }: { a: Record<string, unknown> }) {
  const img = useImage(a.url as string);
  if (!img) return null;
  const w = a.width as number, h = a.height as number;
  if (a.tile) {
    const off = (a.tileOffset as number[] | undefined) ?? [0, 0];
    const sc = (a.tileScale as number[] | undefined) ?? [1, 1];
    return <Rect name="slide-background-picture" width={w} height={h} fillPatternImage={img} fillPatternRepeat="repeat"
      fillPatternOffset={{ x: -emuToPx(off[0] ?? 0), y: -emuToPx(off[1] ?? 0) }} fillPatternScale={{ x: sc[0] ?? 1, y: sc[1] ?? 1 }}
      opacity={a.opacity as number} listening={false} />;
  }
  const [l = 0, t = 0, r = 0, b = 0] = (a.offsets as number[] | undefined) ?? [];
  return (
    <Group clipX={0} clipY={0} clipWidth={w} clipHeight={h} listening={false}>
      <KImage name="slide-background-picture" image={img} x={l * w} y={t * h} width={Math.max(1, w * (1 - l - r))}
        height={Math.max(1, h * (1 - t - b))} opacity={a.opacity as number} />
    </Group>
  );
}

export function PictureImage({ a }: { a: Record<string, unknown> }) {
  const url = a.url as string;
  const img = useImage(url);
  const w = a.width as number, h = a.height as number;
  if (!img) return <Rect width={w} height={h} fill="#e5e7eb" />;
  const props = a.props as PictureProps | undefined;
  const processed = pagePictures.get(img, { media: a.media as number, url }, props);
  // A processed bitmap is made once for its picture and settings.
  if (processed) return <KImage name="picture-image" image={processed} width={w} height={h} pureDrawing />;
  const c = props?.crop;
  const crop = c ? { x: (c.left ?? 0) * img.naturalWidth, y: (c.top ?? 0) * img.naturalHeight,
    width: (1 - (c.left ?? 0) - (c.right ?? 0)) * img.naturalWidth, height: (1 - (c.top ?? 0) - (c.bottom ?? 0)) * img.naturalHeight } : undefined;
  return <KImage name="picture-image" image={img} width={w} height={h} crop={crop} />;
}
