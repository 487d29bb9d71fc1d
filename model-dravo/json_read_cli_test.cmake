# `dravo-tool json-read` knows the model's types by their names and reads
# them both ways: text reading (with positions) and tree reading (--tree).
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/cli_expect.cmake")

expect_read(PathCmd [=[["moveTo",1,2]]=] [=[{"kind":"moveTo","x":1.0,"y":2.0}]=] "")
expect_read(PathCmd [=[["arcTo",1,2,3,-4]]=] [=[{"kind":"arcTo","wr":1.0,"hr":2.0,"startDeg":3.0,"sweepDeg":-4.0}]=] "")
expect_read(GeomPath [=[{"w":1,"h":2,"commands":[{"kind":"close"}]}]=]
            [=[{"w":1.0,"h":2.0,"fill":true,"stroke":true,"commands":[{"kind":"close"}]}]=] "")
expect_read(Preset [=[{"custom":[[]]}]=] [=[{"custom":{"paths":[]}}]=] "")
expect_read(Preset [=["custom"]=] "" "invalid type: unit variant, expected struct variant at line 1 column 8")
expect_read(LayoutKind [=["custom:"]=] [=["custom:"]=] "")
expect_read(Rgb [=["#ff8000"]=] [=["FF8000"]=] "")
expect_read(SchemeColors [=[[]]=] "" "invalid length 0, expected an array of length 12 at line 1 column 2")
expect_read(MediaBytes [=["AQ=="]=] [=["AQ=="]=] "")
expect_read(Alignment [=["Center"]=] ""
            "unknown variant `Center`, expected one of `left`, `center`, `right`, `justify` at line 1 column 8")
expect_read(ErrorBarDirection [=["z"]=] "" "unknown variant `z`, expected `x` or `y` at line 1 column 3")
expect_read(ConnectorKind [=[{"elbow":null}]=] [=["elbow"]=] "")
expect_read(ThemeColorSlot [=["accent6"]=] [=["accent6"]=] "")
expect_read(PathKind [=[{"kind":"connector","value":{"kind":"curved"}}]=]
            [=[{"kind":"connector","value":{"kind":"curved","bends":2}}]=] "")
expect_read(ChartKind [=[{"type":"pie"}]=] [=[{"type":"pie"}]=] "")
expect_read(TextSpacing [=[["points",1200]]=] [=[{"kind":"points","value":1200}]=] "")
