システム
初期化
共有
Check
