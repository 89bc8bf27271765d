#pragma once
// Where the messages of the two roads go: the server-message handler of the main window.
void InstallServerMessageHandlers();
void RemoveServerMessageHandlers();
