/*
 * Passes a document's picture requests on to the application object and hands back the path the
 * application recorded for the last picture. Each request looks the application up afresh, and
 * while there is none the loads go to CImageLoaderHost::None() instead.
 */
#include "app/CAppImageLoader.h"

#include "app/CAppHost.h"
#include "app/CZelkoraApp.h"

bool CAppImageLoader::CanLoadImages()
{
    return GetZelkoraApp() != nullptr;
}

int CAppImageLoader::LoadImageIntoBitmap(CDIBSection* picture, const CString& path, CString& lastPath)
{
    CZelkoraApp* app = GetZelkoraApp();
    if (app == nullptr)
        return CImageLoaderHost::None().LoadImageIntoBitmap(picture, path, lastPath);
    const int loaded = app->LoadImageIntoBitmap(picture, path);
    lastPath = app->m_strLastImagePath;
    return loaded;
}

// The document's requests go to the application only while it runs (between
// its start-up and exit), as its other requests do.
bool CAppImageLoader::LoadImageFile(const CString& path, CDIBSection& picture, CString& lastLoaded)
{
    CZelkoraApp* app = CAppHost::Instance().GetApp();
    if (app == nullptr)
        return CImageLoaderHost::None().LoadImageFile(path, picture, lastLoaded);
    // Only a result of exactly 1 counts as success here; LoadImageIntoBitmap above returns the
    // application's number unchanged.
    const bool loaded = app->LoadImageFile(path, &picture, 0) == 1;
    lastLoaded = app->m_strLastImagePath;
    return loaded;
}

bool CAppImageLoader::LoadImageWithDialog(CDIBSection& picture)
{
    CZelkoraApp* app = CAppHost::Instance().GetApp();
    if (app == nullptr)
        return CImageLoaderHost::None().LoadImageWithDialog(picture);
    return app->LoadImageIntoBitmap(&picture, CString()) == 1;
}
