#pragma once

#include <cstddef>

// Texts the file operations show in a message box.
constexpr char ImportTargetMissingMessage[] = "指定された保存先フォルダがなくなっています。";
constexpr char CameraFolderMissingMessage[] = "デジカメの電源が入っていないか、位置の設定が違います。";
constexpr char ImportFolderExistsMessage[] = "同じ名前のフォルダが存在するため、名前を変更して下さい。";
constexpr char ImportFolderNotCreatedMessage[] = "フォルダの作成ができませんでした。";
constexpr char CopyFailedMessage[] = "書き込みができません。";
constexpr char NoPhotoDataMessage[] = "画像データがありません";
constexpr char CopyFinishedMessage[] = "コピーが終了しました。";
constexpr char ReprintFolderMissingMessage[] = "指定されたフォルダがなくなっています。";
constexpr char NoFolderOpenedMessage[] = "元画像の入っているフォルダを選択してからにして下さい。";
constexpr char TooManyRetriesMessage[] = "ディスクが足りないか、ファイルの重複が多すぎます。";
constexpr char ShrinkConfirmText[] = "削除マークをつけた画像は書き換えられるため、元の大きさに戻せません。";
constexpr char ShrinkConfirmCaption[] = "確認";
constexpr char ShrinkWriteFailedMessage[] = "書き込みエラーが生じました。";

// Longest destination path a copy writes, in bytes; a longer one is refused
// with the folder's "path too long" message, never cut short.
constexpr std::size_t MaxDestinationPathBytes = 259;
