#pragma once
#include <cstdint>

namespace tb {

/// The game server's packet header byte (CS: client to server, SC: server to client).
namespace AcNetMessageHeaders {
inline constexpr std::uint8_t SC_ConnectedMsg = 0;
inline constexpr std::uint8_t CS_CheckClientVirsion = 1;
inline constexpr std::uint8_t SC_CheckClientVirsion = 2;
inline constexpr std::uint8_t CS_Account = 3;
inline constexpr std::uint8_t SC_Account = 4;
inline constexpr std::uint8_t CS_Login = 5;
inline constexpr std::uint8_t SC_Login = 6;
inline constexpr std::uint8_t CS_Logout = 7;
inline constexpr std::uint8_t SC_Logout = 8;
inline constexpr std::uint8_t CS_GetSaveData = 9;
inline constexpr std::uint8_t SC_GetSaveData = 10;
inline constexpr std::uint8_t CS_SetSaveData = 11;
inline constexpr std::uint8_t SC_SetSaveData = 12;
}  // namespace AcNetMessageHeaders

/// A message's result ("_result").
enum ePacketResult : int {
  RESULT_NONE = 0,
  RESULT_OK = 1,
  RESULT_FAIL = 2,
  RESULT_UNEXPECTED = 3,
  RESULT_ACCOUNT_IDEXIST = 1000,
  RESULT_ACCOUNT_NICKNAMEEXISTS = 1001,
  RESULT_LOGIN_ALREADYLOGIN = 2000,
  RESULT_LOGIN_NOTEXISTID = 2001,
  RESULT_LOGIN_WRONGPASSWORD = 2002,
  RESULT_LOGIN_BANID = 2003,
};

/// The account's service ("_service").
enum eServiceType : int { ServiceType_HALYX = 0, ServiceType_ZIRO = 1 };

}  // namespace tb
