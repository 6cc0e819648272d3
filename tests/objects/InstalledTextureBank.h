#pragma once
// A texture bank published as the application's for one scope, as the
// program's start-up does.
#include "core/CAppServices.h"
#include "objects/CTextureBank.h"

class InstalledTextureBank
{
public:
    InstalledTextureBank() : m_previous(CAppServices::m_pTextureBank) { CAppServices::m_pTextureBank = &m_bank; }
    ~InstalledTextureBank() { CAppServices::m_pTextureBank = m_previous; }
    InstalledTextureBank(const InstalledTextureBank&) = delete;
    InstalledTextureBank& operator=(const InstalledTextureBank&) = delete;

    CTextureBank& Bank() { return m_bank; }

private:
    CTextureBank m_bank;
    CTextureBank* m_previous;
};
