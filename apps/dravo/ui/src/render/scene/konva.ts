// The canvas library as the page draws with it: its core (stage, layers,
// groups, free shapes, the tweens) and the shapes the page's scenes name,
// each of which registers itself with the core as it loads. The page build
// resolves "konva" to this module and "react-konva" to the components over
// the same core, so the shapes and the picture filters the page never draws
// stay out of the start.
import Konva from "konva/lib/Core";
import "konva/lib/shapes/Circle";
import "konva/lib/shapes/Ellipse";
import "konva/lib/shapes/Image";
import "konva/lib/shapes/Line";
import "konva/lib/shapes/Path";
import "konva/lib/shapes/Rect";
import "konva/lib/shapes/RegularPolygon";
import "konva/lib/shapes/Text";
import "konva/lib/shapes/Transformer";

export default Konva;
