import { TPageParams } from "../Params";

/**
 * What the player reads when the connection ends: the server's farewell when it
 * sent one (it says why), else the text for the server's close code (4000 origin
 * refused, 4001/4002 too many connections, 4003 too many sessions), else the
 * general connection error.
 */
export function closeText(code: number, params: TPageParams, farewell: string): string {
  if (farewell) return farewell;
  return params.connectErrors[code] ?? params.connectError;
}
