/*
 * Creates the application object theApp and passes the program's instance to AfxWinMain.
 */
#include "OstrandApp.h"

namespace {
OstrandApp theApp;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return AfxWinMain(instance); }
