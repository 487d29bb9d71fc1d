# dravo-tool json-read on the storage connectors' records: the target and
# its credentials as the page sends them, and the entries, read results and
# errors the host writes back.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/cli_expect.cmake)

# Left-out members take their defaults; a "none" credential drops what it
# does not take.
expect_read(ConnectorTarget [=[{"auth":{"kind":"none","username":"old"},"baseUrl":"https://dav.example/"}]=]
  [=[{"baseUrl":"https://dav.example/","rootPath":"","auth":{"kind":"none"},"allowHttp":false}]=] "")
expect_read(ConnectorTarget [=[["http://127.0.0.1/","/decks",["basic","me",""],true]]=]
  [=[{"baseUrl":"http://127.0.0.1/","rootPath":"/decks","auth":{"kind":"basic","username":"me","password":""},"allowHttp":true}]=] "")
expect_read(ConnectorTarget [=[["https://dav.example/"]]=] ""
  "invalid length 2, expected struct ConnectorTarget with 4 elements at line 1 column 24")
expect_read(ConnectorTarget [=[{"baseUrl":"https://d/","auth":{"kind":"basic","username":"me"}}]=] ""
  "missing field `password` at line 1 column 63")
expect_read(ConnectorAuth [=[{"kind":"Basic","username":"me","password":"x"}]=] ""
  "unknown variant `Basic`, expected one of `basic`, `bearer`, `none` at line 1 column 47")
expect_read(ConnectorAuth [=[["bearer"]]=] ""
  "invalid length 0, expected struct variant ConnectorAuth::Bearer with 1 element at line 1 column 10")
# What the host writes: whole sizes carry ".0", absent values are null.
expect_read(ConnectorEntry [=[{"name":"a.pptx","path":"/a.pptx","kind":"file","size":1024,"modified":null,"etag":null}]=]
  [=[{"name":"a.pptx","path":"/a.pptx","kind":"file","size":1024.0,"modified":null,"etag":null}]=] "")
expect_read(ConnectorReadResult [=[{"bytesBase64":"AAAA"}]=] [=[{"bytesBase64":"AAAA","etag":null}]=] "")
expect_read(ConnectorError [=[{"kind":"network","status":null,"message":"the server did not answer"}]=]
  [=[{"kind":"network","status":null,"message":"the server did not answer"}]=] "")
expect_read(ConnectorErrorKind [=["notFound"]=] [=["notFound"]=] "")
expect_read(EntryKind [=["Folder"]=] ""
  "unknown variant `Folder`, expected `file` or `folder` at line 1 column 8")
