// The model's JSON form as TypeScript, written by `dravo-tool ts-types`
// (make ts-types) from the native declarations; not edited by hand.
/* eslint-disable */

/** The document core's answer to one request. */
export type CoreReply<T = unknown> = { ok: T } | { err: { code: string; message: string } };

export type AddAnimation = { slide: number; animation: Animation; newId: number; index?: number | null; };
export type AddLayout = { name: string; };
export type AddPlaceholder = { target: DesignTarget; kind: PlaceholderKind; transform: Transform; textOnly?: boolean; };
export type AddSection = { name: string; firstSlide?: number | null; };
export type AddShape = { slide: number; shape: NewShape; index?: number | null; };
export type AddSlide = { after?: number | null; layout: LayoutRef; newIds?: number[]; };
export type Align = { shapes: number[]; mode: AlignMode; to: AlignRelativeTo; };
export type AlignMode = "left" | "centerH" | "right" | "top" | "centerV" | "bottom";
export type AlignRelativeTo = "slide" | "selection";
export type Alignment = "left" | "center" | "right" | "justify";
export type Animation = { id: number; shape: number; kind: AnimationClass; effect: AnimationEffect; trigger?: AnimationTrigger; durationMs: number; delayMs?: number; direction?: EffectDirection | null; amount?: number | null; color?: string | null; path?: string | null; autoReverse?: boolean; repeat?: Repeat | null; rewind?: boolean; build?: TextBuild | null; iterate?: Iterate | null; startOn?: StartOn | null; };
export type AnimationClass = "entrance" | "emphasis" | "exit" | "path" | "media";
export type AnimationEffect = "appear" | "fade" | "flyIn" | "float" | "split" | "wipe" | "circle" | "box" | "diamond" | "plus" | "wheel" | "randomBars" | "growTurn" | "zoom" | "swivel" | "bounce" | "pulse" | "colorPulse" | "teeter" | "spin" | "growShrink" | "desaturate" | "darken" | "lighten" | "transparency" | "objectColor" | "lineColor" | "fillColor" | "brushColor" | "fontColor" | "underline" | "boldFlash" | "boldReveal" | "wave" | "pathLines" | "pathArcs" | "pathTurns" | "pathShapes" | "pathLoops" | "pathCustom" | "mediaPlay" | "mediaPause" | "mediaStop";
export type AnimationKind = AnimationClass;
export type AnimationPatch = { kind?: AnimationClass | null; effect?: AnimationEffect | null; trigger?: AnimationTrigger | null; durationMs?: number | null; delayMs?: number | null; direction?: EffectDirection | null; amount?: number | null; color?: string | null; path?: string | null; autoReverse?: boolean | null; repeat?: Repeat | null; rewind?: boolean | null; build?: TextBuild | null; iterate?: Iterate | null; startOn?: StartOn | null; };
export type AnimationTrigger = "onClick" | "withPrevious" | "afterPrevious";
export type ApplyTheme = { theme: ThemeChoice; };
export type ApplyTransitionToAll = { from: number; };
export type AreaFill = { type: "none"; } | { type: "solid"; color: Color; } | { type: "gradient"; stops: ChartGradientStop[]; angle?: number; radial?: boolean; } | { type: "picture"; media: Media; tile?: boolean; };
export type ArrowEnd = { kind?: ArrowKind; width?: ArrowSize; length?: ArrowSize; };
export type ArrowKind = "none" | "triangle" | "stealth" | "diamond" | "oval" | "arrow";
export type ArrowSize = "small" | "medium" | "large";
export type Attach = { shape: number; site: number; };
export type AutoNumScheme = "arabicPeriod" | "arabicParenR" | "alphaLcPeriod" | "alphaUcPeriod" | "romanLcPeriod" | "romanUcPeriod";
export type Autofit = "none" | "shrink" | "resize";
export type Axes = { cat: Axis; val: Axis; secondVal?: Axis | null; };
export type Axis = { title?: ChartTitle | null; min?: number | null; max?: number | null; majorUnit?: number | null; minorUnit?: number | null; numberFormat?: string | null; logBase?: number | null; reverse?: boolean; crosses?: Crosses; majorGridlines?: boolean; minorGridlines?: boolean; tickLabels?: TickLabelPosition; delete?: boolean; textFormat?: TextFormat | null; line?: LineFormat | null; };
export type AxisGroup = "primary" | "secondary";
export type Background = { kind: "fill"; value: Fill; } | { kind: "style"; value: { index: number; color: Color; }; } | { kind: "picture"; value: PictureFill; } | { kind: "gradient"; value: BgGradient; } | { kind: "pattern"; value: PatternFill; };
export type BackgroundTarget = { kind: "slides"; value: number[]; } | { kind: "layout"; value: LayoutRef; } | { kind: "master"; };
export type BarDirection = "column" | "bar";
export type BarGrouping = "standard" | "clustered" | "stacked" | "percentStacked";
export type BgGradient = { stops: BgStop[]; angleDeg?: number; shape?: GradientShape; };
export type BgStop = { pos: number; color: Color; transparency?: number; };
export type BodyProps = { anchor?: TextAnchor; wrap?: boolean; insets?: Insets; autofit?: Autofit; vert?: TextVert; columns?: number; columnSpacing?: number; fontScale?: number; lineReduction?: number; };
export type Bookmark = { name: string; timeMs: number; };
export type BuiltinDesign = { id: string; theme: Theme; background: Background; };
export type Bullet = { kind: "none"; } | { kind: "char"; value: string; } | { kind: "autoNum"; value: AutoNumScheme; };
export type CellBorders = { left?: Line | null; right?: Line | null; top?: Line | null; bottom?: Line | null; diagDown?: Line | null; diagUp?: Line | null; };
export type Chart = { title?: ChartTitle | null; kind: ChartKind; series?: Series[]; categories?: DataRef | null; axes?: Axes; legend?: Legend | null; style?: number; varyColors?: boolean; plotVisibleOnly?: boolean; displayBlanksAs?: DisplayBlanksAs; dataLabels?: DataLabels; gapWidth?: number | null; overlap?: number | null; holeSize?: number | null; firstSliceAngle?: number | null; chartArea?: ShapeFormat | null; plotArea?: ShapeFormat | null; plotLayout?: ManualLayout | null; textFormat?: TextFormat | null; legendTextFormat?: TextFormat | null; legendLayout?: ManualLayout | null; roundedCorners?: boolean; dataTable?: DataTable | null; upDownBars?: UpDownBars | null; highLowLines?: LineFormat | null; };
export type ChartData = { categories: string[]; series: ChartSeriesData[]; };
export type ChartFill = { type: "none"; } | { type: "solid"; color: Color; };
export type ChartGradientStop = { pos: number; color: Color; };
export type ChartKind = { type: "bar"; direction: BarDirection; grouping: BarGrouping; } | { type: "line"; grouping: BarGrouping; markers: boolean; } | { type: "area"; grouping: BarGrouping; } | { type: "pie"; } | { type: "doughnut"; } | { type: "scatter"; style: ScatterStyle; } | { type: "combo"; } | { type: "unsupported"; kind: string; xml: string; };
export type ChartLineDash = "solid" | "dot" | "dash" | "lgDash" | "dashDot" | "lgDashDot" | "lgDashDotDot" | "sysDash" | "sysDot" | "sysDashDot" | "sysDashDotDot";
export type ChartSeriesData = { name: string; values: (number | null)[]; formatCode?: string | null; };
export type ChartShape = { chart: Chart; data: ChartData; workbook?: number | null; };
export type ChartTitle = { text?: TextSource | null; overlay?: boolean; textFormat?: TextFormat | null; layout?: ManualLayout | null; };
export type ChartValue = number | string | null;
export type ColSpec = { width: number; };
export type Color = { kind: "auto"; } | { kind: "rgb"; value: Rgb; } | { kind: "theme"; value: { slot: ThemeColorSlot; tint: number; }; };
export type ColorBase = { kind: "placeholder"; } | { kind: "scheme"; value: ThemeColorSlot; } | { kind: "rgb"; value: Rgb; };
export type ColorMap = { bg1: ThemeColorSlot; tx1: ThemeColorSlot; bg2: ThemeColorSlot; tx2: ThemeColorSlot; };
export type ColorMod = { kind: "tint"; value: number; } | { kind: "shade"; value: number; } | { kind: "satMod"; value: number; } | { kind: "satOff"; value: number; } | { kind: "lumMod"; value: number; } | { kind: "lumOff"; value: number; } | { kind: "hueMod"; value: number; } | { kind: "alpha"; value: number; };
export type ColorScheme = { name: string; colors: Rgb[]; };
export type Compound = { commands: DravoCommand[]; };
export type CompoundLine = "single" | "double" | "thickThin" | "thinThick" | "triple";
export type Connector = { kind?: ConnectorKind; bends?: number; start?: Attach | null; end?: Attach | null; head?: ArrowEnd; tail?: ArrowEnd; adjust?: { [key: string]: number }; };
export type ConnectorKind = "straight" | "elbow" | "curved";
export type ConnectorPatch = { kind?: ConnectorKind | null; bends?: number | null; start?: Attach | null; end?: Attach | null; head?: ArrowEnd | null; tail?: ArrowEnd | null; adjust?: { [key: string]: number } | null; };
export type Crop = { left?: number; top?: number; right?: number; bottom?: number; };
export type CropPicture = { shape: number; crop: Crop; transform?: Transform | null; };
export type Crosses = { type: "autoZero"; } | { type: "min"; } | { type: "max"; } | { type: "at"; value: number; };
export type CustomShow = { id: number; name: string; slideIds?: number[]; };
export type DataLabels = { showValue?: boolean; showPercent?: boolean; showCategory?: boolean; showSeries?: boolean; showLegendKey?: boolean; position?: LabelPosition | null; numberFormat?: string | null; range?: DataRef | null; showRange?: boolean; leaderLines?: boolean; textFormat?: TextFormat | null; points?: PointLabel[]; };
export type DataPoint = { idx: number; fill?: ChartFill | null; line?: LineFormat | null; marker?: Marker | null; };
export type DataRef = { type: "ref"; formula: string; cache?: ChartValue[] | null; } | { type: "literal"; values: ChartValue[]; };
export type DataTable = { horizontal?: boolean; vertical?: boolean; outline?: boolean; keys?: boolean; textFormat?: TextFormat | null; };
export type DeleteLayout = { layout: LayoutRef; };
export type DeleteShapes = { ids: number[]; };
export type DeleteSlides = { ids: number[]; };
export type DeleteTableCol = { shape: number; index: number; };
export type DeleteTableRow = { shape: number; index: number; };
export type Design = { id: number; master: SlideMaster; layouts: Layout[]; theme: Theme; };
export type DesignTarget = { kind: "master"; } | { kind: "layout"; value: LayoutRef; };
export type DisplayBlanksAs = "gap" | "zero" | "span";
export type Distribute = { shapes: number[]; axis: DistributeAxis; };
export type DistributeAxis = "horizontal" | "vertical";
export type DravoCommand = 
  | { type: "addSlide"; } & AddSlide
  | { type: "deleteSlides"; } & DeleteSlides
  | { type: "duplicateSlide"; } & DuplicateSlide
  | { type: "moveSlide"; } & MoveSlide
  | { type: "setSlideBackground"; } & SetSlideBackground
  | { type: "addShape"; } & AddShape
  | { type: "deleteShapes"; } & DeleteShapes
  | { type: "setTransform"; } & SetTransform
  | { type: "setShapeStyle"; } & SetShapeStyle
  | { type: "setTextBody"; } & SetTextBody
  | { type: "setRunProps"; } & SetRunProps
  | { type: "setParagraphProps"; } & SetParagraphProps
  | { type: "setName"; } & SetName
  | { type: "zOrder"; } & ZOrder
  | { type: "align"; } & Align
  | { type: "distribute"; } & Distribute
  | { type: "group"; } & Group
  | { type: "ungroup"; } & Ungroup
  | { type: "insertPicture"; } & InsertPicture
  | { type: "setSlideSize"; } & SetSlideSize
  | { type: "setSlideLayout"; } & SetSlideLayout
  | { type: "setSlidesHidden"; } & SetSlidesHidden
  | { type: "setNotes"; } & SetNotes
  | { type: "setAltText"; } & SetAltText
  | { type: "replacePicture"; } & ReplacePicture
  | { type: "resetPictureSize"; } & ResetPictureSize
  | { type: "setTransition"; } & SetTransition
  | { type: "applyTransitionToAll"; } & ApplyTransitionToAll
  | { type: "setTransitionSound"; } & SetTransitionSound
  | { type: "addAnimation"; } & AddAnimation
  | { type: "updateAnimation"; } & UpdateAnimation
  | { type: "removeAnimation"; } & RemoveAnimation
  | { type: "reorderAnimation"; } & ReorderAnimation
  | { type: "setAnimationOrder"; } & SetAnimationOrder
  | { type: "setGeometry"; } & SetGeometry
  | { type: "setConnector"; } & SetConnector
  | { type: "insertTable"; } & InsertTable
  | { type: "setTableCellText"; } & SetTableCellText
  | { type: "insertTableRow"; } & InsertTableRow
  | { type: "insertTableCol"; } & InsertTableCol
  | { type: "deleteTableRow"; } & DeleteTableRow
  | { type: "deleteTableCol"; } & DeleteTableCol
  | { type: "mergeTableCells"; } & MergeTableCells
  | { type: "splitTableCell"; } & SplitTableCell
  | { type: "splitTableCellGrid"; } & SplitTableCellGrid
  | { type: "setTableCellProps"; } & SetTableCellProps
  | { type: "setTableStyle"; } & SetTableStyle
  | { type: "setTableGrid"; } & SetTableGrid
  | { type: "applyTheme"; } & ApplyTheme
  | { type: "setThemeColors"; } & SetThemeColors
  | { type: "setThemeFonts"; } & SetThemeFonts
  | { type: "setThemeEffects"; } & SetThemeEffects
  | { type: "addLayout"; } & AddLayout
  | { type: "duplicateLayout"; } & DuplicateLayout
  | { type: "deleteLayout"; } & DeleteLayout
  | { type: "renameLayout"; } & RenameLayout
  | { type: "addPlaceholder"; } & AddPlaceholder
  | { type: "removePlaceholder"; } & RemovePlaceholder
  | { type: "setMasterTextStyle"; } & SetMasterTextStyle
  | { type: "setPlaceholderPrompt"; } & SetPlaceholderPrompt
  | { type: "setBackgroundPicture"; } & SetBackgroundPicture
  | { type: "setMasterPlaceholderProps"; } & SetMasterPlaceholderProps
  | { type: "setBackground"; } & SetBackground
  | { type: "resetSlide"; } & ResetSlide
  | { type: "setHeaderFooter"; } & SetHeaderFooter
  | { type: "addSection"; } & AddSection
  | { type: "renameSection"; } & RenameSection
  | { type: "removeSection"; } & RemoveSection
  | { type: "moveSection"; } & MoveSection
  | { type: "setPictureProps"; } & SetPictureProps
  | { type: "cropPicture"; } & CropPicture
  | { type: "resetPicture"; } & ResetPicture
  | { type: "insertChart"; } & InsertChart
  | { type: "setChartData"; } & SetChartData
  | { type: "updateChart"; } & UpdateChart
  | { type: "setHyperlink"; } & SetHyperlink
  | { type: "setClickAction"; } & SetClickAction
  | { type: "insertMedia"; } & InsertMedia
  | { type: "setMediaProps"; } & SetMediaProps
  | { type: "setMediaPoster"; } & SetMediaPoster
  | { type: "insertSlides"; } & InsertSlides
  | { type: "importDesign"; } & ImportDesign
  | { type: "setViewProps"; } & SetViewProps
  | { type: "setDesignGuides"; } & SetDesignGuides
  | { type: "setShowSettings"; } & SetShowSettings
  | { type: "setCustomShows"; } & SetCustomShows
  | { type: "setShapesHidden"; } & SetShapesHidden
  | { type: "setBodyProps"; } & SetBodyProps
  | { type: "setLockAspect"; } & SetLockAspect
  | { type: "compound"; } & Compound
  | { type: "restoreSlides"; } & RestoreSlides
  | { type: "restoreSlideContent"; } & RestoreSlideContent
  | { type: "restoreSlideSize"; } & RestoreSlideSize
  | { type: "restoreDesign"; } & RestoreDesign
  | { type: "restoreSections"; } & RestoreSections
  | { type: "removeMedia"; } & RemoveMedia
  | { type: "restoreMedia"; } & RestoreMedia;
export type DuplicateLayout = { layout: LayoutRef; };
export type DuplicateSlide = { id: number; newIds?: number[]; };
export type EffectDirection = "left" | "up" | "right" | "down" | "leftUp" | "rightUp" | "leftDown" | "rightDown" | "horizontalOut" | "horizontalIn" | "verticalOut" | "verticalIn" | "in" | "out" | "horizontal" | "vertical" | "center" | "objectCenter" | "slideCenter";
export type EffectOption = "diamonds" | "hexagons" | "strips" | "particles" | "smoothly" | "throughBlack" | "double" | "single" | "objects" | "words" | "characters";
export type EffectStyle = { shadow?: StyleShadow | null; };
export type Either = Background | Fill;
export type Envelope = { revision: number; patch: Patch; canUndo: boolean; canRedo: boolean; dirty: boolean; };
export type ErrorAmount = { type: "fixed"; value: number; } | { type: "percentage"; value: number; } | { type: "stdDev"; value: number; } | { type: "stdErr"; } | { type: "custom"; plus?: DataRef | null; minus?: DataRef | null; };
export type ErrorBarDirection = "x" | "y";
export type ErrorBarType = "both" | "plus" | "minus";
export type ErrorBars = { direction?: ErrorBarDirection; barType?: ErrorBarType; amount: ErrorAmount; noEndCap?: boolean; line?: LineFormat | null; };
export type Fill = { kind: "none"; } | { kind: "solid"; value: Color; };
export type FontFace = { kind: "named"; value: string; } | { kind: "theme"; value: ThemeFontSlot; };
export type FontScheme = { name: string; majorLatin: string; minorLatin: string; majorEastAsian: string; minorEastAsian: string; majorComplexScript: string; minorComplexScript: string; };
export type FormatScheme = { name: string; fillStyles: StyleFill[]; lineStyles: StyleLine[]; effectStyles: EffectStyle[]; bgFillStyles: StyleFill[]; };
export type GeomPath = { w: number; h: number; fill?: boolean; stroke?: boolean; commands: PathCmd[]; };
export type Gradient = { stops: GradientStop[]; angleDeg?: number; shape?: GradientShape; rotateWithShape?: boolean; };
export type GradientShape = "linear" | "circle" | "rect" | "shape";
export type GradientStop = { pos: number; color: StyleColor; };
export type Group = { shapes: number[]; newId: number; };
export type Guide = { orient: GuideOrient; pos: number; color?: string | null; };
export type GuideOrient = "vertical" | "horizontal";
export type HeaderFooter = { date?: HfDate; footer?: string | null; slideNumber?: boolean; notOnTitle?: boolean; };
export type HfDate = { kind: "off"; } | { kind: "auto"; value: { format: number; }; } | { kind: "fixed"; value: { text: string; }; };
export type HfTarget = { kind: "all"; } | { kind: "slides"; value: number[]; };
export type Hyperlink = { target: LinkTarget; tooltip?: string | null; };
export type ImportDesign = { bytesBase64: string; };
export type InsertChart = { slide: number; kind: ChartKind; transform?: Transform | null; newId: number; };
export type InsertMedia = { slide: number; contentType: string; bytesBase64: string; transform?: Transform | null; newId: number; };
export type InsertPicture = { slide: number; contentType: string; bytesBase64: string; transform?: Transform | null; placeholder?: number | null; newId: number; };
export type InsertSlides = { after?: number | null; slides: Slide[]; layouts?: Layout[]; designs?: Design[]; media?: MediaTable; keepSourceFormatting?: boolean; };
export type InsertTable = { slide: number; rows: number; cols: number; transform?: Transform | null; newId: number; };
export type InsertTableCol = { shape: number; index: number; };
export type InsertTableRow = { shape: number; index: number; };
export type Insets = { left: number; top: number; right: number; bottom: number; };
export type Iterate = { unit: IterateUnit; delayPct: number; };
export type IterateUnit = "word" | "letter";
export type LabelPosition = "bestFit" | "bottom" | "center" | "insideBase" | "insideEnd" | "left" | "outsideEnd" | "right" | "top";
export type Layout = { kind: LayoutKind; name?: string; placeholders?: PlaceholderDef[]; background?: Background | null; showMasterShapes?: boolean; shapes?: Shape[]; guides?: Guide[]; colorMap?: ColorMap | null; };
export type LayoutKind = string;
export type LayoutRef = string;
export type Legend = { position: LegendPosition; overlay?: boolean; };
export type LegendPosition = "top" | "bottom" | "left" | "right" | "topRight";
export type LevelStyle = { paragraph?: TextParagraphProps; run?: RunProperties; marginLeft?: number | null; indent?: number | null; };
export type Line = { fill?: Fill; width?: number; dash?: LineDash; compound?: CompoundLine; };
export type LineDash = "solid" | "dash" | "dot";
export type LineFormat = { none?: boolean; color?: Color | null; width?: number | null; dash?: ChartLineDash | null; };
export type LinkTarget = { kind: "url"; value: string; } | { kind: "slide"; value: SlideRef; } | { kind: "endShow"; } | { kind: "customShow"; value: { id: number; returnAfter?: boolean; }; };
export type ManualLayout = { x: number; y: number; w?: number | null; h?: number | null; };
export type Marker = { symbol: MarkerSymbol; size?: number | null; fill?: ChartFill | null; line?: LineFormat | null; };
export type MarkerSymbol = "none" | "auto" | "circle" | "dash" | "diamond" | "dot" | "plus" | "square" | "star" | "triangle" | "x";
export type MasterTextKind = "title" | "body" | "other";
export type Media = { contentType: string; data: string; };
export type MediaBytes = string;
export type MediaClip = { kind: MediaKind; media: number; poster?: number | null; start?: MediaStart; loop?: boolean; hideWhenNotPlaying?: boolean; volume?: number; muted?: boolean; playAcrossSlides?: boolean; rewind?: boolean; trimStartMs?: number; trimEndMs?: number; fadeInMs?: number; fadeOutMs?: number; bookmarks?: Bookmark[]; };
export type MediaEntry = { id: number; contentType: string; data: string; };
export type MediaKind = "video" | "audio";
export type MediaPatch = { start?: MediaStart | null; loop?: boolean | null; hideWhenNotPlaying?: boolean | null; volume?: number | null; muted?: boolean | null; playAcrossSlides?: boolean | null; rewind?: boolean | null; trimStartMs?: number | null; trimEndMs?: number | null; fadeInMs?: number | null; fadeOutMs?: number | null; bookmarks?: Bookmark[] | null; };
export type MediaStart = "onClick" | "automatically" | "inClickSequence";
export type MediaTable = MediaEntry[];
export type MergeTableCells = { shape: number; row: number; col: number; rowSpan: number; colSpan: number; };
export type MoveSection = { index: number; toIndex: number; };
export type MoveSlide = { id: number; toIndex: number; };
export type NewAttach = { shape: number; site: number; };
export type NewConnector = { kind?: ConnectorKind; bends?: number; start?: NewAttach | null; end?: NewAttach | null; head?: ArrowEnd; tail?: ArrowEnd; adjust?: { [key: string]: number }; };
export type NewShape = { id: number; name?: string; transform: Transform; kind: NewShapeKind; fill?: Fill; line?: Line; placeholder?: PlaceholderKind | null; placeholderIdx?: number | null; alt?: string | null; clickAction?: Hyperlink | null; hidden?: boolean; lockAspect?: boolean; textColor?: Color | null; };
export type NewShapeKind = { kind: "auto"; value: { geometry: Preset; adjust?: { [key: string]: number }; text?: TextBody | null; }; } | { kind: "picture"; value: { media: number; props?: PictureProps; }; } | { kind: "group"; value: { children: NewShape[]; }; } | { kind: "connector"; value: NewConnector; } | { kind: "table"; value: Table; } | { kind: "chart"; value: ChartShape; } | { kind: "media"; value: MediaClip; };
export type Patch = { slidesOrder: number[] | null; slides: Slide[]; deletedSlides: number[]; idMap: ([number, number])[]; slideSize: SlideSize | null; theme?: Theme | null; master?: SlideMaster | null; layouts?: Layout[] | null; designs?: Design[] | null; sections?: Section[] | null; view?: ViewProps | null; showSettings?: ShowSettings | null; customShows?: CustomShow[] | null; info: string | null; };
export type PathCmd = { kind: "moveTo"; x: number; y: number; } | { kind: "lineTo"; x: number; y: number; } | { kind: "arcTo"; wr: number; hr: number; startDeg: number; sweepDeg: number; } | { kind: "quadTo"; x1: number; y1: number; x: number; y: number; } | { kind: "cubicTo"; x1: number; y1: number; x2: number; y2: number; x: number; y: number; } | { kind: "close"; };
export type PathKind = { kind: "preset"; value: Preset; } | { kind: "connector"; value: { kind: ConnectorKind; bends?: number; }; };
export type PathQuery = { kind: PathKind; w: number; h: number; adjust?: { [key: string]: number }; };
export type PatternFill = { preset: string; fg: Color; bg: Color; };
export type PictureFill = { media: number; tile?: boolean; transparency?: number; offsets?: number[]; tileOffset?: number[]; tileScale?: number[]; };
export type PicturePatch = { crop?: Crop | null; brightness?: number | null; contrast?: number | null; recolor?: Recolor | null; transparency?: number | null; geometry?: Preset | null; shadow?: Shadow | null; };
export type PictureProps = { crop?: Crop; brightness?: number; contrast?: number; recolor?: Recolor; transparency?: number; geometry?: Preset | null; adjust?: { [key: string]: number }; shadow?: Shadow | null; };
export type PlaceholderDef = { kind: PlaceholderKind; idx?: number; transform: Transform; bodyDefaults?: BodyProps; runDefaults?: RunProperties; paragraphDefaults?: TextParagraphProps; textOnly?: boolean; vertical?: boolean; prompt?: string | null; levels?: LevelStyle[]; };
export type PlaceholderKind = "title" | "centeredTitle" | "subtitle" | "body" | "picture" | "chart" | "table" | "dateTime" | "footer" | "slideNumber";
export type PlaceholderPatch = { transform?: Transform | null; body?: BodyProps | null; run?: RunProperties | null; paragraph?: TextParagraphPatch | null; level?: number | null; marginLeft?: number | null; indent?: number | null; };
export type PointLabel = { idx: number; delete?: boolean; showValue?: boolean; showPercent?: boolean; showCategory?: boolean; showSeries?: boolean; showRange?: boolean; position?: LabelPosition | null; numberFormat?: string | null; textFormat?: TextFormat | null; layout?: ManualLayout | null; };
export type PresentationData = { slideSize?: SlideSize; slides?: Slide[]; master?: SlideMaster | null; layouts?: Layout[] | null; theme?: Theme; designs?: Design[]; sections?: Section[]; media?: MediaTable; view?: ViewProps; showSettings?: ShowSettings; customShows?: CustomShow[]; tableStyles?: TableStyleDef[]; };
export type Preset = PresetName | { [K in PresetName]?: null } | { custom: { paths: GeomPath[] } };
export type PresetName = "rect" | "roundRect" | "snip1Rect" | "snip2SameRect" | "round1Rect" | "round2SameRect" | "ellipse" | "triangle" | "rtTriangle" | "diamond" | "pentagon" | "hexagon" | "octagon" | "parallelogram" | "trapezoid" | "heart" | "cloud" | "rightArrow" | "leftArrow" | "upArrow" | "downArrow" | "leftRightArrow" | "upDownArrow" | "chevron" | "homePlate" | "star4" | "star5" | "star6" | "star8" | "wedgeRectCallout" | "wedgeRoundRectCallout" | "wedgeEllipseCallout" | "flowChartProcess" | "flowChartDecision" | "flowChartTerminator" | "flowChartDocument" | "flowChartConnector" | "flowChartInputOutput" | "line" | "actionButtonBlank" | "actionButtonHome" | "actionButtonHelp" | "actionButtonInformation" | "actionButtonBackPrevious" | "actionButtonForwardNext" | "actionButtonBeginning" | "actionButtonEnd" | "actionButtonReturn" | "actionButtonDocument" | "actionButtonSound" | "actionButtonMovie" | "bentArrow" | "uturnArrow" | "leftRightUpArrow" | "quadArrow" | "ribbon" | "ribbon2" | "wave" | "doubleWave" | "plus" | "mathPlus" | "mathMinus" | "mathMultiply" | "mathDivide" | "mathEqual" | "mathNotEqual" | "frame" | "halfFrame" | "corner" | "diagStripe" | "chord" | "teardrop" | "pie" | "blockArc" | "donut" | "noSmoking" | "foldedCorner" | "bevel" | "cube" | "can" | "lightningBolt" | "sun" | "moon" | "smileyFace" | "cloudCallout" | "borderCallout1" | "borderCallout2" | "flowChartAlternateProcess" | "flowChartPredefinedProcess" | "flowChartInternalStorage" | "flowChartMultidocument" | "flowChartPreparation" | "flowChartManualInput" | "flowChartManualOperation" | "flowChartOffpageConnector" | "flowChartPunchedCard" | "flowChartPunchedTape" | "flowChartSummingJunction" | "flowChartOr" | "flowChartCollate" | "flowChartSort" | "flowChartExtract" | "flowChartMerge" | "flowChartOnlineStorage" | "flowChartDelay" | "flowChartMagneticTape" | "flowChartMagneticDisk" | "flowChartMagneticDrum" | "flowChartDisplay" | "flowChartOfflineStorage" | "snip2DiagRect" | "snipRoundRect" | "round2DiagRect" | "heptagon" | "decagon" | "dodecagon" | "plaque" | "arc" | "bracketPair" | "bracePair" | "leftBracket" | "rightBracket" | "leftBrace" | "rightBrace" | "leftUpArrow" | "bentUpArrow" | "curvedRightArrow" | "curvedLeftArrow" | "curvedUpArrow" | "curvedDownArrow" | "stripedRightArrow" | "notchedRightArrow" | "rightArrowCallout" | "downArrowCallout" | "leftArrowCallout" | "upArrowCallout" | "leftRightArrowCallout" | "upDownArrowCallout" | "quadArrowCallout" | "circularArrow" | "irregularSeal1" | "irregularSeal2" | "star7" | "star10" | "star12" | "star16" | "star24" | "star32" | "ellipseRibbon" | "ellipseRibbon2" | "verticalScroll" | "horizontalScroll" | "borderCallout3" | "accentCallout1" | "accentCallout2" | "accentCallout3" | "callout1" | "callout2" | "callout3" | "accentBorderCallout1" | "accentBorderCallout2" | "accentBorderCallout3" | "leftCircularArrow" | "leftRightCircularArrow" | "leftRightRibbon" | "nonIsoscelesTrapezoid" | "pieWedge" | "funnel" | "gear6" | "gear9" | "swooshArrow" | "cornerTabs" | "plaqueTabs" | "squareTabs" | "chartPlus" | "chartStar" | "chartX";
export type ReaderWarning = { code: string; params: { [key: string]: string }; text: string; count: number; };
export type Recolor = { kind: "none"; } | { kind: "grayscale"; } | { kind: "sepia"; } | { kind: "blackWhite"; value: { threshold: number; }; } | { kind: "duotone"; value: { dark: Rgb; light: Rgb; }; };
export type RemoveAnimation = { id: number; };
export type RemoveMedia = { id: number; };
export type RemovePlaceholder = { target: DesignTarget; placeholder: PlaceholderKind; idx?: number | null; };
export type RemoveSection = { index: number; keepSlides: boolean; };
export type RenameLayout = { layout: LayoutRef; name: string; };
export type RenameSection = { index: number; name: string; };
export type ReorderAnimation = { id: number; index: number; };
export type Repeat = { kind: "times"; value: number; } | { kind: "untilNextClick"; } | { kind: "untilEndOfSlide"; };
export type ReplacePicture = { shape: number; contentType: string; bytesBase64: string; };
export type Reply = { type: "patch"; envelope: Envelope; } | { type: "presentation"; presentation: PresentationData; envelope: Envelope; } | { type: "opened"; presentation: PresentationData; warnings: ReaderWarning[]; envelope: Envelope; } | { type: "media"; contentType: string; bytesBase64: string; } | { type: "saved"; bytesBase64: string; suggestedName: string; } | { type: "recoverySnapshot"; json: string; revision: number; dirty: boolean; name: string | null; } | { type: "documentState"; dirty: boolean; revision: number; name: string | null; } | { type: "shapePaths"; shapes: unknown[]; } | { type: "themes"; themes: BuiltinDesign[]; } | { type: "peeked"; presentation: PresentationData; warnings: ReaderWarning[]; };
export type Request = { type: "apply"; command: DravoCommand; } | { type: "undo"; } | { type: "redo"; } | { type: "load"; presentation: PresentationData; } | { type: "getPresentation"; } | { type: "newPresentation"; } | { type: "getMedia"; id: number; } | { type: "openPptx"; bytesBase64: string; name: string; } | { type: "saveTheme"; } | { type: "savePptx"; lastView?: ViewKind | null; viewState?: ViewState | null; dateTexts?: { [key: string]: string } | null; } | { type: "recoverySnapshot"; } | { type: "restoreRecovery"; json: string; name?: string | null; } | { type: "documentState"; } | { type: "markSaved"; name?: string | null; } | { type: "shapePaths"; queries: PathQuery[]; } | { type: "getThemes"; } | { type: "peekPresentation"; bytesBase64: string; };
export type ResetPicture = { shapes: number[]; size?: boolean; };
export type ResetPictureSize = { shapes: number[]; };
export type ResetSlide = { slides: number[]; };
export type RestoreDesign = { theme: Theme; master: SlideMaster; layouts: Layout[]; designs?: Design[] | null; };
export type RestoreMedia = { id: number; contentType: string; bytesBase64: string; };
export type RestoreSections = { sections: Section[]; };
export type RestoreSlideContent = { slides: Slide[]; };
export type RestoreSlideSize = { size: SlideSize; master: SlideMaster; layouts: Layout[]; };
export type RestoreSlides = { slides: ([number, Slide])[]; };
export type Rgb = string;
export type RowSpec = { height: number; };
export type RunProperties = { font?: FontFace | null; size?: number | null; bold?: boolean | null; italic?: boolean | null; underline?: Underline | null; strike?: boolean | null; color?: Color | null; highlight?: Color | null; verticalAlign?: VerticalAlign | null; smallCaps?: boolean | null; allCaps?: boolean | null; doubleStrike?: boolean | null; charSpacing?: number | null; scale?: number | null; kerning?: number | null; position?: number | null; outline?: boolean | null; shadow?: boolean | null; emboss?: boolean | null; imprint?: boolean | null; hidden?: boolean | null; rtl?: boolean | null; };
export type ScatterStyle = "marker" | "lineMarker" | "line" | "smoothMarker" | "smooth";
export type SchemeColors = Rgb[];
export type Section = { name: string; slideIds?: number[]; };
export type Series = { name?: TextSource | null; values: DataRef; categories?: DataRef | null; kind?: ChartKind | null; axis?: AxisGroup; fill?: ChartFill | null; line?: LineFormat | null; marker?: Marker | null; dataPoints?: DataPoint[]; dataLabels?: DataLabels | null; trendline?: Trendline | null; smooth?: boolean | null; errorBars?: ErrorBars[]; idx?: number | null; };
export type SetAltText = { shape: number; alt?: string | null; };
export type SetAnimationOrder = { slide: number; order: number[]; };
export type SetBackground = { target: BackgroundTarget; fill?: Background | null; hideMasterShapes?: boolean | null; };
export type SetBackgroundPicture = { target: BackgroundTarget; contentType: string; bytesBase64: string; tile?: boolean; transparency?: number; };
export type SetBodyProps = { shapes: number[]; props: BodyProps; };
export type SetChartData = { shape: number; data: ChartData; };
export type SetClickAction = { shapes: number[]; action?: Hyperlink | null; };
export type SetConnector = { shape: number; patch: ConnectorPatch; };
export type SetCustomShows = { shows: CustomShow[]; };
export type SetDesignGuides = { target: DesignTarget; guides: Guide[]; };
export type SetGeometry = { shapes: number[]; geometry?: Preset | null; adjust?: { [key: string]: number } | null; };
export type SetHeaderFooter = { date: HfDate; footer?: string | null; slideNumber: boolean; applyTo: HfTarget; notOnTitle?: boolean; };
export type SetHyperlink = { shape: number; paragraph: number; from: number; to: number; link?: Hyperlink | null; };
export type SetLockAspect = { shapes: number[]; locked: boolean; };
export type SetMasterPlaceholderProps = { target: DesignTarget; placeholder: PlaceholderKind; idx?: number | null; patch: PlaceholderPatch; };
export type SetMasterTextStyle = { which: MasterTextKind; level: number; run?: RunProperties | null; paragraph?: TextParagraphPatch | null; marginLeft?: number | null; indent?: number | null; };
export type SetMediaPoster = { shape: number; contentType?: string | null; bytesBase64?: string | null; };
export type SetMediaProps = { shapes: number[]; patch: MediaPatch; };
export type SetName = { shape: number; name: string; };
export type SetNotes = { slide: number; notes?: string | null; };
export type SetParagraphProps = { shape: number; paragraphs: number[]; patch: TextParagraphPatch; };
export type SetPictureProps = { shapes: number[]; patch: PicturePatch; };
export type SetPlaceholderPrompt = { target: DesignTarget; placeholder: PlaceholderKind; idx?: number | null; prompt?: string | null; };
export type SetRunProps = { shape: number; paragraph: number; from: number; to: number; patch: RunProperties; };
export type SetShapeStyle = { shapes: number[]; fill?: Fill | null; line?: Line | null; };
export type SetShapesHidden = { shapes: number[]; hidden: boolean; };
export type SetShowSettings = { settings: ShowSettings; };
export type SetSlideBackground = { slide: number; fill?: Fill | null; };
export type SetSlideLayout = { slide: number; layout: LayoutRef; };
export type SetSlideSize = { size: SlideSize; scale?: SlideSizeScale; };
export type SetSlidesHidden = { slides: number[]; hidden: boolean; };
export type SetTableCellProps = { shape: number; row: number; col: number; rowSpan?: number; colSpan?: number; patch: TableCellPatch; };
export type SetTableCellText = { shape: number; row: number; col: number; body: TextBody; };
export type SetTableGrid = { shape: number; colWidths?: number[] | null; rowHeights?: number[] | null; };
export type SetTableStyle = { shape: number; styleId?: string | null; look: TableLook; };
export type SetTextBody = { shape: number; body: TextBody; };
export type SetThemeColors = { colors: ColorScheme; };
export type SetThemeEffects = { name: string; effectStyles: EffectStyle[]; };
export type SetThemeFonts = { fonts: FontScheme; };
export type SetTransform = { shapes: ([number, Transform])[]; };
export type SetTransition = { slides: number[]; transition?: Transition | null; };
export type SetTransitionSound = { slides: number[]; contentType?: string | null; bytesBase64?: string | null; stopPrevious?: boolean; loop?: boolean; };
export type SetViewProps = { view: ViewProps; };
export type Shadow = { color: Color; alpha: number; blur: number; distance: number; directionDeg: number; };
export type Shape = { id: number; name?: string; transform: Transform; kind: ShapeKind; fill?: Fill; line?: Line; placeholder?: PlaceholderKind | null; placeholderIdx?: number | null; alt?: string | null; clickAction?: Hyperlink | null; hidden?: boolean; lockAspect?: boolean; textColor?: Color | null; effectRef?: number; };
export type ShapeFormat = { fill?: AreaFill | null; line?: LineFormat | null; shadow?: boolean; };
export type ShapeKind = { kind: "auto"; value: { geometry: Preset; adjust?: { [key: string]: number }; text?: TextBody | null; }; } | { kind: "picture"; value: { media: number; props?: PictureProps; }; } | { kind: "group"; value: { children: Shape[]; }; } | { kind: "connector"; value: Connector; } | { kind: "table"; value: Table; } | { kind: "chart"; value: ChartShape; } | { kind: "media"; value: MediaClip; };
export type Shapes = Shape[];
export type ShowSettings = { loop?: boolean; withoutNarration?: boolean; withoutAnimation?: boolean; range?: SlideRange | null; useTimings?: boolean; showType?: ShowType; showScrollbar?: boolean; customShow?: number | null; penColor?: string | null; showMediaControls?: boolean; };
export type ShowType = "speaker" | "window" | "kiosk";
export type Slide = { id: number; layout: LayoutKind; shapes?: Shape[]; background?: Either | null; hidden?: boolean; notes?: string | null; transition?: Transition | null; animations?: Animation[]; showMasterShapes?: boolean; design?: number | null; };
export type SlideBackground = Either | null;
export type SlideMaster = { name?: string; background?: Background; placeholders?: PlaceholderDef[]; shapes?: Shape[]; textStyles?: TextStyles; colorMap?: ColorMap; headerFooter?: HeaderFooter; guides?: Guide[]; };
export type SlideRange = { start: number; end: number; };
export type SlideRef = { kind: "id"; value: number; } | { kind: "first"; } | { kind: "last"; } | { kind: "next"; } | { kind: "previous"; } | { kind: "lastViewed"; };
export type SlideSize = { width: number; height: number; };
export type SlideSizeScale = "none" | "fit" | "maximize";
export type SplitTableCell = { shape: number; row: number; col: number; };
export type SplitTableCellGrid = { shape: number; row: number; col: number; rows: number; cols: number; };
export type StartOn = { kind: "click"; value: number; } | { kind: "bookmark"; value: { shape: number; name: string; }; };
export type StyleColor = { base: ColorBase; mods?: ColorMod[]; };
export type StyleFill = { kind: "none"; } | { kind: "solid"; value: StyleColor; } | { kind: "gradient"; value: Gradient; };
export type StyleLine = { width: number; fill: StyleFill; dash?: LineDash; };
export type StyleShadow = { blur: number; distance: number; directionDeg: number; color: StyleColor; };
export type Table = { rows: RowSpec[]; cols: ColSpec[]; cells: TableCell[][]; styleId?: string | null; look?: TableLook; };
export type TableCell = { text: TextBody; fill?: Fill | null; borders?: CellBorders; rowSpan?: number; colSpan?: number; covered?: boolean; };
export type TableCellPatch = { fill?: Fill | null; left?: Line | null; right?: Line | null; top?: Line | null; bottom?: Line | null; diagDown?: Line | null; diagUp?: Line | null; vert?: TextVert | null; anchor?: TextAnchor | null; margins?: Insets | null; };
export type TableLook = { firstRow?: boolean; firstCol?: boolean; lastRow?: boolean; lastCol?: boolean; bandRows?: boolean; bandCols?: boolean; };
export type TableStyleDef = { id: string; name: string; whole?: TableStylePart; band1H?: TableStylePart; band2H?: TableStylePart; band1V?: TableStylePart; band2V?: TableStylePart; lastCol?: TableStylePart; firstCol?: TableStylePart; lastRow?: TableStylePart; firstRow?: TableStylePart; seCell?: TableStylePart; swCell?: TableStylePart; neCell?: TableStylePart; nwCell?: TableStylePart; background?: Fill | null; };
export type TableStylePart = { fill?: Fill | null; left?: Line | null; right?: Line | null; top?: Line | null; bottom?: Line | null; insideH?: Line | null; insideV?: Line | null; bold?: boolean | null; italic?: boolean | null; textColor?: Color | null; };
export type TextAnchor = "top" | "middle" | "bottom";
export type TextBody = { props?: BodyProps; paragraphs?: TextParagraph[]; };
export type TextBuild = { level: number; reverse?: boolean; animateBackground?: boolean; };
export type TextField = { kind: "slideNumber"; } | { kind: "dateTime"; value: { format: number; }; } | { kind: "other"; value: { type: string; }; };
export type TextFormat = { font?: string | null; size?: number | null; bold?: boolean | null; italic?: boolean | null; color?: Color | null; rotation?: number | null; };
export type TextParagraph = { props?: TextParagraphProps; runs?: TextRun[]; };
export type TextParagraphPatch = { alignment?: Alignment | null; level?: number | null; bullet?: Bullet | null; spacingBefore?: TextSpacing | null; spacingAfter?: TextSpacing | null; lineSpacing?: TextSpacing | null; };
export type TextParagraphProps = { alignment?: Alignment | null; level?: number; bullet?: Bullet | null; spacingBefore?: TextSpacing | null; spacingAfter?: TextSpacing | null; lineSpacing?: TextSpacing | null; };
export type TextRun = { props?: RunProperties; text: string; field?: TextField | null; hyperlink?: Hyperlink | null; };
export type TextSource = { type: "literal"; text: string; } | { type: "ref"; formula: string; cache?: string | null; };
export type TextSpacing = { kind: "percent"; value: number; } | { kind: "points"; value: number; };
export type TextStyles = { title: LevelStyle[]; body: LevelStyle[]; other: LevelStyle[]; };
export type TextVert = "horizontal" | "rotate90" | "rotate270" | "stacked";
export type Theme = { name: string; colors: ColorScheme; fonts: FontScheme; format?: FormatScheme; };
export type ThemeChoice = { kind: "builtin"; value: string; } | { kind: "custom"; value: Theme; };
export type ThemeColorSlot = "dark1" | "light1" | "dark2" | "light2" | "accent1" | "accent2" | "accent3" | "accent4" | "accent5" | "accent6" | "hyperlink" | "followedHyperlink";
export type ThemeFontSlot = "majorLatin" | "minorLatin" | "majorEastAsian" | "minorEastAsian" | "majorComplexScript" | "minorComplexScript";
export type TickLabelPosition = "nextTo" | "high" | "low" | "none";
export type Transform = { x: number; y: number; w: number; h: number; rotationDeg?: number; flipH?: boolean; flipV?: boolean; };
export type Transition = { kind: TransitionKind; direction?: EffectDirection | null; option?: EffectOption | null; durationMs: number; advanceOnClick?: boolean; advanceAfterMs?: number | null; sound?: TransitionSound | null; };
export type TransitionKind = "none" | "fade" | "push" | "wipe" | "cover" | "split" | "cut" | "zoom" | "vortex" | "ripple" | "honeycomb" | "glitter" | "shred" | "switch" | "flip" | "gallery" | "cube" | "doors" | "box" | "reveal" | "fallOver" | "drape" | "curtains" | "wind" | "prestige" | "fracture" | "crush" | "peelOff" | "pageCurl" | "airplane" | "origami" | "morph";
export type TransitionOption = EffectOption;
export type TransitionSound = { kind: "stopPrevious"; } | { kind: "play"; value: { media: number; loop?: boolean; }; };
export type Trendline = { kind: TrendlineKind; name?: string | null; displayEquation?: boolean; displayRSquared?: boolean; line?: LineFormat | null; };
export type TrendlineKind = { type: "linear"; } | { type: "exponential"; } | { type: "logarithmic"; } | { type: "power"; } | { type: "polynomial"; order: number; } | { type: "movingAverage"; period: number; };
export type Underline = "none" | "single" | "double" | "dotted" | "dashed" | "wavy" | "words";
export type Ungroup = { group: number; };
export type UpDownBars = { gapWidth?: number | null; up?: ShapeFormat | null; down?: ShapeFormat | null; };
export type UpdateAnimation = { id: number; patch: AnimationPatch; };
export type UpdateChart = { shape: number; chart: Chart; };
export type VerticalAlign = "baseline" | "superscript" | "subscript";
export type ViewKind = "normal" | "outline" | "slideSorter" | "notesPage" | "reading";
export type ViewProps = { guides?: Guide[]; gridSpacing?: number; snapToGrid?: boolean; snapToShapes?: boolean; showGrid?: boolean; showGuides?: boolean; showRuler?: boolean; lastView?: ViewKind; zoom?: number | null; sorterZoom?: number; restoredLeft?: number; restoredTop?: number; notesGuides?: Guide[]; };
export type ViewState = { zoom?: number | null; sorterZoom?: number | null; restoredLeft?: number | null; restoredTop?: number | null; };
export type ZOrder = { shapes: number[]; op: ZOrderOp; };
export type ZOrderOp = "bringForward" | "sendBackward" | "bringToFront" | "sendToBack";

/** One builder per edit command: the kind's fields in, the command out, checked by the compiler. */
export const Cmd = {
  addSlide: (fields: AddSlide): { type: "addSlide"; } & AddSlide => ({ type: "addSlide", ...fields }),
  deleteSlides: (fields: DeleteSlides): { type: "deleteSlides"; } & DeleteSlides => ({ type: "deleteSlides", ...fields }),
  duplicateSlide: (fields: DuplicateSlide): { type: "duplicateSlide"; } & DuplicateSlide => ({ type: "duplicateSlide", ...fields }),
  moveSlide: (fields: MoveSlide): { type: "moveSlide"; } & MoveSlide => ({ type: "moveSlide", ...fields }),
  setSlideBackground: (fields: SetSlideBackground): { type: "setSlideBackground"; } & SetSlideBackground => ({ type: "setSlideBackground", ...fields }),
  addShape: (fields: AddShape): { type: "addShape"; } & AddShape => ({ type: "addShape", ...fields }),
  deleteShapes: (fields: DeleteShapes): { type: "deleteShapes"; } & DeleteShapes => ({ type: "deleteShapes", ...fields }),
  setTransform: (fields: SetTransform): { type: "setTransform"; } & SetTransform => ({ type: "setTransform", ...fields }),
  setShapeStyle: (fields: SetShapeStyle): { type: "setShapeStyle"; } & SetShapeStyle => ({ type: "setShapeStyle", ...fields }),
  setTextBody: (fields: SetTextBody): { type: "setTextBody"; } & SetTextBody => ({ type: "setTextBody", ...fields }),
  setRunProps: (fields: SetRunProps): { type: "setRunProps"; } & SetRunProps => ({ type: "setRunProps", ...fields }),
  setParagraphProps: (fields: SetParagraphProps): { type: "setParagraphProps"; } & SetParagraphProps => ({ type: "setParagraphProps", ...fields }),
  setName: (fields: SetName): { type: "setName"; } & SetName => ({ type: "setName", ...fields }),
  zOrder: (fields: ZOrder): { type: "zOrder"; } & ZOrder => ({ type: "zOrder", ...fields }),
  align: (fields: Align): { type: "align"; } & Align => ({ type: "align", ...fields }),
  distribute: (fields: Distribute): { type: "distribute"; } & Distribute => ({ type: "distribute", ...fields }),
  group: (fields: Group): { type: "group"; } & Group => ({ type: "group", ...fields }),
  ungroup: (fields: Ungroup): { type: "ungroup"; } & Ungroup => ({ type: "ungroup", ...fields }),
  insertPicture: (fields: InsertPicture): { type: "insertPicture"; } & InsertPicture => ({ type: "insertPicture", ...fields }),
  setSlideSize: (fields: SetSlideSize): { type: "setSlideSize"; } & SetSlideSize => ({ type: "setSlideSize", ...fields }),
  setSlideLayout: (fields: SetSlideLayout): { type: "setSlideLayout"; } & SetSlideLayout => ({ type: "setSlideLayout", ...fields }),
  setSlidesHidden: (fields: SetSlidesHidden): { type: "setSlidesHidden"; } & SetSlidesHidden => ({ type: "setSlidesHidden", ...fields }),
  setNotes: (fields: SetNotes): { type: "setNotes"; } & SetNotes => ({ type: "setNotes", ...fields }),
  setAltText: (fields: SetAltText): { type: "setAltText"; } & SetAltText => ({ type: "setAltText", ...fields }),
  replacePicture: (fields: ReplacePicture): { type: "replacePicture"; } & ReplacePicture => ({ type: "replacePicture", ...fields }),
  resetPictureSize: (fields: ResetPictureSize): { type: "resetPictureSize"; } & ResetPictureSize => ({ type: "resetPictureSize", ...fields }),
  setTransition: (fields: SetTransition): { type: "setTransition"; } & SetTransition => ({ type: "setTransition", ...fields }),
  applyTransitionToAll: (fields: ApplyTransitionToAll): { type: "applyTransitionToAll"; } & ApplyTransitionToAll => ({ type: "applyTransitionToAll", ...fields }),
  setTransitionSound: (fields: SetTransitionSound): { type: "setTransitionSound"; } & SetTransitionSound => ({ type: "setTransitionSound", ...fields }),
  addAnimation: (fields: AddAnimation): { type: "addAnimation"; } & AddAnimation => ({ type: "addAnimation", ...fields }),
  updateAnimation: (fields: UpdateAnimation): { type: "updateAnimation"; } & UpdateAnimation => ({ type: "updateAnimation", ...fields }),
  removeAnimation: (fields: RemoveAnimation): { type: "removeAnimation"; } & RemoveAnimation => ({ type: "removeAnimation", ...fields }),
  reorderAnimation: (fields: ReorderAnimation): { type: "reorderAnimation"; } & ReorderAnimation => ({ type: "reorderAnimation", ...fields }),
  setAnimationOrder: (fields: SetAnimationOrder): { type: "setAnimationOrder"; } & SetAnimationOrder => ({ type: "setAnimationOrder", ...fields }),
  setGeometry: (fields: SetGeometry): { type: "setGeometry"; } & SetGeometry => ({ type: "setGeometry", ...fields }),
  setConnector: (fields: SetConnector): { type: "setConnector"; } & SetConnector => ({ type: "setConnector", ...fields }),
  insertTable: (fields: InsertTable): { type: "insertTable"; } & InsertTable => ({ type: "insertTable", ...fields }),
  setTableCellText: (fields: SetTableCellText): { type: "setTableCellText"; } & SetTableCellText => ({ type: "setTableCellText", ...fields }),
  insertTableRow: (fields: InsertTableRow): { type: "insertTableRow"; } & InsertTableRow => ({ type: "insertTableRow", ...fields }),
  insertTableCol: (fields: InsertTableCol): { type: "insertTableCol"; } & InsertTableCol => ({ type: "insertTableCol", ...fields }),
  deleteTableRow: (fields: DeleteTableRow): { type: "deleteTableRow"; } & DeleteTableRow => ({ type: "deleteTableRow", ...fields }),
  deleteTableCol: (fields: DeleteTableCol): { type: "deleteTableCol"; } & DeleteTableCol => ({ type: "deleteTableCol", ...fields }),
  mergeTableCells: (fields: MergeTableCells): { type: "mergeTableCells"; } & MergeTableCells => ({ type: "mergeTableCells", ...fields }),
  splitTableCell: (fields: SplitTableCell): { type: "splitTableCell"; } & SplitTableCell => ({ type: "splitTableCell", ...fields }),
  splitTableCellGrid: (fields: SplitTableCellGrid): { type: "splitTableCellGrid"; } & SplitTableCellGrid => ({ type: "splitTableCellGrid", ...fields }),
  setTableCellProps: (fields: SetTableCellProps): { type: "setTableCellProps"; } & SetTableCellProps => ({ type: "setTableCellProps", ...fields }),
  setTableStyle: (fields: SetTableStyle): { type: "setTableStyle"; } & SetTableStyle => ({ type: "setTableStyle", ...fields }),
  setTableGrid: (fields: SetTableGrid): { type: "setTableGrid"; } & SetTableGrid => ({ type: "setTableGrid", ...fields }),
  applyTheme: (fields: ApplyTheme): { type: "applyTheme"; } & ApplyTheme => ({ type: "applyTheme", ...fields }),
  setThemeColors: (fields: SetThemeColors): { type: "setThemeColors"; } & SetThemeColors => ({ type: "setThemeColors", ...fields }),
  setThemeFonts: (fields: SetThemeFonts): { type: "setThemeFonts"; } & SetThemeFonts => ({ type: "setThemeFonts", ...fields }),
  setThemeEffects: (fields: SetThemeEffects): { type: "setThemeEffects"; } & SetThemeEffects => ({ type: "setThemeEffects", ...fields }),
  addLayout: (fields: AddLayout): { type: "addLayout"; } & AddLayout => ({ type: "addLayout", ...fields }),
  duplicateLayout: (fields: DuplicateLayout): { type: "duplicateLayout"; } & DuplicateLayout => ({ type: "duplicateLayout", ...fields }),
  deleteLayout: (fields: DeleteLayout): { type: "deleteLayout"; } & DeleteLayout => ({ type: "deleteLayout", ...fields }),
  renameLayout: (fields: RenameLayout): { type: "renameLayout"; } & RenameLayout => ({ type: "renameLayout", ...fields }),
  addPlaceholder: (fields: AddPlaceholder): { type: "addPlaceholder"; } & AddPlaceholder => ({ type: "addPlaceholder", ...fields }),
  removePlaceholder: (fields: RemovePlaceholder): { type: "removePlaceholder"; } & RemovePlaceholder => ({ type: "removePlaceholder", ...fields }),
  setMasterTextStyle: (fields: SetMasterTextStyle): { type: "setMasterTextStyle"; } & SetMasterTextStyle => ({ type: "setMasterTextStyle", ...fields }),
  setPlaceholderPrompt: (fields: SetPlaceholderPrompt): { type: "setPlaceholderPrompt"; } & SetPlaceholderPrompt => ({ type: "setPlaceholderPrompt", ...fields }),
  setBackgroundPicture: (fields: SetBackgroundPicture): { type: "setBackgroundPicture"; } & SetBackgroundPicture => ({ type: "setBackgroundPicture", ...fields }),
  setMasterPlaceholderProps: (fields: SetMasterPlaceholderProps): { type: "setMasterPlaceholderProps"; } & SetMasterPlaceholderProps => ({ type: "setMasterPlaceholderProps", ...fields }),
  setBackground: (fields: SetBackground): { type: "setBackground"; } & SetBackground => ({ type: "setBackground", ...fields }),
  resetSlide: (fields: ResetSlide): { type: "resetSlide"; } & ResetSlide => ({ type: "resetSlide", ...fields }),
  setHeaderFooter: (fields: SetHeaderFooter): { type: "setHeaderFooter"; } & SetHeaderFooter => ({ type: "setHeaderFooter", ...fields }),
  addSection: (fields: AddSection): { type: "addSection"; } & AddSection => ({ type: "addSection", ...fields }),
  renameSection: (fields: RenameSection): { type: "renameSection"; } & RenameSection => ({ type: "renameSection", ...fields }),
  removeSection: (fields: RemoveSection): { type: "removeSection"; } & RemoveSection => ({ type: "removeSection", ...fields }),
  moveSection: (fields: MoveSection): { type: "moveSection"; } & MoveSection => ({ type: "moveSection", ...fields }),
  setPictureProps: (fields: SetPictureProps): { type: "setPictureProps"; } & SetPictureProps => ({ type: "setPictureProps", ...fields }),
  cropPicture: (fields: CropPicture): { type: "cropPicture"; } & CropPicture => ({ type: "cropPicture", ...fields }),
  resetPicture: (fields: ResetPicture): { type: "resetPicture"; } & ResetPicture => ({ type: "resetPicture", ...fields }),
  insertChart: (fields: InsertChart): { type: "insertChart"; } & InsertChart => ({ type: "insertChart", ...fields }),
  setChartData: (fields: SetChartData): { type: "setChartData"; } & SetChartData => ({ type: "setChartData", ...fields }),
  updateChart: (fields: UpdateChart): { type: "updateChart"; } & UpdateChart => ({ type: "updateChart", ...fields }),
  setHyperlink: (fields: SetHyperlink): { type: "setHyperlink"; } & SetHyperlink => ({ type: "setHyperlink", ...fields }),
  setClickAction: (fields: SetClickAction): { type: "setClickAction"; } & SetClickAction => ({ type: "setClickAction", ...fields }),
  insertMedia: (fields: InsertMedia): { type: "insertMedia"; } & InsertMedia => ({ type: "insertMedia", ...fields }),
  setMediaProps: (fields: SetMediaProps): { type: "setMediaProps"; } & SetMediaProps => ({ type: "setMediaProps", ...fields }),
  setMediaPoster: (fields: SetMediaPoster): { type: "setMediaPoster"; } & SetMediaPoster => ({ type: "setMediaPoster", ...fields }),
  insertSlides: (fields: InsertSlides): { type: "insertSlides"; } & InsertSlides => ({ type: "insertSlides", ...fields }),
  importDesign: (fields: ImportDesign): { type: "importDesign"; } & ImportDesign => ({ type: "importDesign", ...fields }),
  setViewProps: (fields: SetViewProps): { type: "setViewProps"; } & SetViewProps => ({ type: "setViewProps", ...fields }),
  setDesignGuides: (fields: SetDesignGuides): { type: "setDesignGuides"; } & SetDesignGuides => ({ type: "setDesignGuides", ...fields }),
  setShowSettings: (fields: SetShowSettings): { type: "setShowSettings"; } & SetShowSettings => ({ type: "setShowSettings", ...fields }),
  setCustomShows: (fields: SetCustomShows): { type: "setCustomShows"; } & SetCustomShows => ({ type: "setCustomShows", ...fields }),
  setShapesHidden: (fields: SetShapesHidden): { type: "setShapesHidden"; } & SetShapesHidden => ({ type: "setShapesHidden", ...fields }),
  setBodyProps: (fields: SetBodyProps): { type: "setBodyProps"; } & SetBodyProps => ({ type: "setBodyProps", ...fields }),
  setLockAspect: (fields: SetLockAspect): { type: "setLockAspect"; } & SetLockAspect => ({ type: "setLockAspect", ...fields }),
  compound: (fields: Compound): { type: "compound"; } & Compound => ({ type: "compound", ...fields }),
  restoreSlides: (fields: RestoreSlides): { type: "restoreSlides"; } & RestoreSlides => ({ type: "restoreSlides", ...fields }),
  restoreSlideContent: (fields: RestoreSlideContent): { type: "restoreSlideContent"; } & RestoreSlideContent => ({ type: "restoreSlideContent", ...fields }),
  restoreSlideSize: (fields: RestoreSlideSize): { type: "restoreSlideSize"; } & RestoreSlideSize => ({ type: "restoreSlideSize", ...fields }),
  restoreDesign: (fields: RestoreDesign): { type: "restoreDesign"; } & RestoreDesign => ({ type: "restoreDesign", ...fields }),
  restoreSections: (fields: RestoreSections): { type: "restoreSections"; } & RestoreSections => ({ type: "restoreSections", ...fields }),
  removeMedia: (fields: RemoveMedia): { type: "removeMedia"; } & RemoveMedia => ({ type: "removeMedia", ...fields }),
  restoreMedia: (fields: RestoreMedia): { type: "restoreMedia"; } & RestoreMedia => ({ type: "restoreMedia", ...fields }),
} as const;
