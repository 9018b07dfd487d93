#pragma once

// Texts the photo folder's commands show in a message box.
constexpr char PathTooLongMessage[] = "パス名が長すぎるため、扱えません。";
constexpr char FolderUnreadableMessage[] = "フォルダの内容を読み取れません。";
constexpr char NoJpegPhotoMessage[] = "JPEG画像がありません。";
constexpr char StateWriteFailedMessage[] = "フォルダ情報のディスク書き込みができません。";
constexpr char EndOfPhotosMessage[] = "画像終了";
