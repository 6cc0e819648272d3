#include "effects/CFilterFactoryDlg.h"

#include "resources/Resource.h"

CFilterFactoryDlg::CFilterFactoryDlg(BYTE* pixels, int width, int height, int value, CWnd* pParent)
    : CDialog(IDD_FILTER_FACTORY, pParent), m_pixels(pixels), m_width(width), m_height(height), m_value(value)
{}
