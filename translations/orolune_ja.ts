<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>CompanionWindows</name>
    <message>
        <source>Profile table…</source>
        <translation>断面の表…</translation>
    </message>
    <message>
        <source>Keys…</source>
        <translation>キー一覧…</translation>
    </message>
</context>
<context>
    <name>KeyListWindow</name>
    <message>
        <source>Anywhere</source>
        <translation>どこでも</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab、Shift+Tab</translation>
    </message>
    <message>
        <source>Move the focus: profile, map, 終了, staff, instrument list, 元のサイズ</source>
        <translation>フォーカスの移動: 断面図、地図、終了、五線、楽器リスト、元のサイズ</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Save the melody as a MIDI file</source>
        <translation>メロディーをMIDIファイルに保存</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>Save the melody as a WAV file</source>
        <translation>メロディーをWAVファイルに保存</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Open a route</source>
        <translation>ルートを開く</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>The profile table: the sixteen samples of the melody</source>
        <translation>断面の表: メロディーの16個の標本</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>This list of keys</source>
        <translation>このキーの一覧</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>地図</translation>
    </message>
    <message>
        <source>Arrows</source>
        <translation>矢印キー</translation>
    </message>
    <message>
        <source>Move the cursor over the view&apos;s three by three cells</source>
        <translation>表示範囲を3×3に分けたマスの間でカーソルを移動</translation>
    </message>
    <message>
        <source>1–9 (main row)</source>
        <translation>1〜9 (数字の列)</translation>
    </message>
    <message>
        <source>Zoom into a cell: 7 8 9 the north row, 4 5 6 the middle, 1 2 3 the south</source>
        <translation>マスを拡大: 7 8 9 が北の列、4 5 6 が中央、1 2 3 が南</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Zoom into the cursor&apos;s cell</source>
        <translation>カーソルのマスを拡大</translation>
    </message>
    <message>
        <source>Shift+Arrows</source>
        <translation>Shift+矢印キー</translation>
    </message>
    <message>
        <source>Move the view a third of its width or height that way</source>
        <translation>表示範囲をその方向に幅または高さの3分の1だけ移動</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Back one change of view</source>
        <translation>表示範囲を一つ前に戻す</translation>
    </message>
    <message>
        <source>0, Home</source>
        <translation>0、Home</translation>
    </message>
    <message>
        <source>The whole map, as 元のサイズ</source>
        <translation>地図全体 (元のサイズと同じ)</translation>
    </message>
    <message>
        <source>Menu, Shift+F10</source>
        <translation>メニューキー、Shift+F10</translation>
    </message>
    <message>
        <source>The map&apos;s menu</source>
        <translation>地図のメニュー</translation>
    </message>
    <message>
        <source>Map, staff</source>
        <translation>地図、五線</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Absolute or relative pitch</source>
        <translation>絶対音高と相対音高の切り替え</translation>
    </message>
    <message>
        <source>Staff</source>
        <translation>五線</translation>
    </message>
    <message>
        <source>Left, Right, Home, End</source>
        <translation>←、→、Home、End</translation>
    </message>
    <message>
        <source>Move the cursor over the sixteen notes</source>
        <translation>16個の音符の間でカーソルを移動</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>スペース</translation>
    </message>
    <message>
        <source>Pause the melody; again, play it from its first note</source>
        <translation>メロディーを一時停止。もう一度押すと最初の音から再生</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>メニューキー</translation>
    </message>
    <message>
        <source>The staff&apos;s menu: save the melody, the table</source>
        <translation>五線のメニュー: メロディーの保存、表</translation>
    </message>
    <message>
        <source>Orolune: keys</source>
        <translation>Orolune: キー一覧</translation>
    </message>
    <message>
        <source>Where</source>
        <translation>場所</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>キー</translation>
    </message>
    <message>
        <source>What</source>
        <translation>働き</translation>
    </message>
    <message>
        <source>Keys of the window</source>
        <translation>ウィンドウのキー</translation>
    </message>
</context>
<context>
    <name>MapMenu</name>
    <message>
        <source>Map</source>
        <translation>地図</translation>
    </message>
</context>
<context>
    <name>MapRoutes</name>
    <message>
        <source>Open route…</source>
        <translation>ルートを開く…</translation>
    </message>
    <message>
        <source>Open route</source>
        <translation>ルートを開く</translation>
    </message>
    <message>
        <source>Routes (*.gpx *.geojson *.json *.kml);;All files (*)</source>
        <translation>ルート (*.gpx *.geojson *.json *.kml);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>The grid has no header saying where it lies on Earth, so a route cannot be placed on it.</source>
        <translation>グリッドに地球上の位置を示すヘッダーがないため、ルートを地図に置けません。</translation>
    </message>
    <message>
        <source>the route lies too far out for the map to follow it</source>
        <translation>ルートが遠すぎて地図が追えません</translation>
    </message>
    <message>
        <source>The route cannot be opened: %1</source>
        <translation>ルートを開けませんでした: %1</translation>
    </message>
    <message>
        <source>The route cannot be played: %1</source>
        <translation>ルートを演奏できませんでした: %1</translation>
    </message>
</context>
<context>
    <name>PitchChoice</name>
    <message>
        <source>Absolute pitch</source>
        <translation>絶対音高</translation>
    </message>
</context>
<context>
    <name>ProfileTableWindow</name>
    <message>
        <source>Orolune: profile table</source>
        <translation>Orolune: 断面の表</translation>
    </message>
    <message>
        <source>Profile table</source>
        <translation>断面の表</translation>
    </message>
    <message>
        <source>The sixteen samples of the melody along the view&apos;s diagonal or the route</source>
        <translation>表示範囲の対角線またはルートに沿ったメロディーの16個の標本</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>ProfileTableWords</name>
    <message>
        <source>%1 m</source>
        <translation>%1 m</translation>
    </message>
    <message>
        <source>sea</source>
        <translation>海</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>データなし</translation>
    </message>
    <message>
        <source>start-up scale</source>
        <translation>起動時の音階</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>標高</translation>
    </message>
    <message>
        <source>Degree</source>
        <translation>音度</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>音名</translation>
    </message>
    <message>
        <source>Longitude (°)</source>
        <translation>経度 (°)</translation>
    </message>
    <message>
        <source>Latitude (°)</source>
        <translation>緯度 (°)</translation>
    </message>
    <message>
        <source>Distance (km)</source>
        <translation>距離 (km)</translation>
    </message>
</context>
<context>
    <name>SpokenWords</name>
    <message>
        <source>%1 m</source>
        <translation>%1 m</translation>
    </message>
    <message>
        <source>north-west</source>
        <translation>北西</translation>
    </message>
    <message>
        <source>north</source>
        <translation>北</translation>
    </message>
    <message>
        <source>north-east</source>
        <translation>北東</translation>
    </message>
    <message>
        <source>west</source>
        <translation>西</translation>
    </message>
    <message>
        <source>centre</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>east</source>
        <translation>東</translation>
    </message>
    <message>
        <source>south-west</source>
        <translation>南西</translation>
    </message>
    <message>
        <source>south</source>
        <translation>南</translation>
    </message>
    <message>
        <source>south-east</source>
        <translation>南東</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>all sea</source>
        <translation>すべて海</translation>
    </message>
    <message>
        <source>highest %1 in the %2, lowest %3, %4% sea</source>
        <translation>最高 %1（%2）、最低 %3、海 %4%</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>%1° W</source>
        <translation>西経%1°</translation>
    </message>
    <message>
        <source>%1° E</source>
        <translation>東経%1°</translation>
    </message>
    <message>
        <source>%1° S</source>
        <translation>南緯%1°</translation>
    </message>
    <message>
        <source>%1° N</source>
        <translation>北緯%1°</translation>
    </message>
    <message>
        <source>%1 to %2, %3 to %4</source>
        <translation>%1〜%2、%3〜%4</translation>
    </message>
    <message>
        <source>columns %1 to %2, rows %3 to %4</source>
        <translation>列 %1〜%2、行 %3〜%4</translation>
    </message>
    <message>
        <source>do</source>
        <translation>ド</translation>
    </message>
    <message>
        <source>re</source>
        <translation>レ</translation>
    </message>
    <message>
        <source>mi</source>
        <translation>ミ</translation>
    </message>
    <message>
        <source>fa</source>
        <translation>ファ</translation>
    </message>
    <message>
        <source>sol</source>
        <translation>ソ</translation>
    </message>
    <message>
        <source>la</source>
        <translation>ラ</translation>
    </message>
    <message>
        <source>ti</source>
        <translation>シ</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>データなし</translation>
    </message>
    <message>
        <source>sea</source>
        <translation>海</translation>
    </message>
    <message>
        <source>%1/%2</source>
        <translation>%1/%2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <source>Region %1: %2; melody %3</source>
        <translation>地域 %1：%2、メロディー %3</translation>
    </message>
    <message>
        <source>%1 km</source>
        <translation>%1 km</translation>
    </message>
    <message>
        <source>Drawn route</source>
        <translation>描いたルート</translation>
    </message>
    <message>
        <source>Route %1</source>
        <translation>ルート %1</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1（%2地点）</translation>
    </message>
    <message>
        <source>%1 at %2% of the way</source>
        <translation>%1（道のりの%2%地点）</translation>
    </message>
    <message>
        <source>highest %1, lowest %2</source>
        <translation>最高 %1、最低 %2</translation>
    </message>
    <message>
        <source>no altitude along it</source>
        <translation>標高のある地点なし</translation>
    </message>
    <message>
        <source>%1: %2; melody %3</source>
        <translation>%1：%2、メロディー %3</translation>
    </message>
    <message>
        <source>no region chosen</source>
        <translation>地域が選ばれていません</translation>
    </message>
    <message>
        <source>lowest %1, highest %2</source>
        <translation>最低 %1、最高 %2</translation>
    </message>
    <message>
        <source>playing</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>地図</translation>
    </message>
    <message>
        <source>Elevation profile</source>
        <translation>断面図</translation>
    </message>
    <message>
        <source>Staff</source>
        <translation>五線</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>楽器</translation>
    </message>
    <message>
        <source>Original size</source>
        <translation>元のサイズ</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Choose a region on the map to the left: drag the mouse across it from top left to bottom right. The more rugged the region, the more interesting the music.</source>
        <translation>左の地図で好きな地域を選び、左上から右下に向かってマウスをドラッグしてください。 起伏が多い地域を選ぶほど面白い音楽が生成されます。</translation>
    </message>
</context>
</TS>
