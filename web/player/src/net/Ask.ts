// One request and the first packet of the named commands that answers it;
// null when the request could not be sent or no answer came in time.

import { TPacket, TPacketValue } from "./Packet";
import { Session } from "./Session";

export function ask(
  session: Session,
  response: string,
  fields: Record<string, TPacketValue>,
  commands: string[],
  timeoutMs = 15000,
): Promise<TPacket | null> {
  return new Promise((resolve) => {
    const offs: Array<() => void> = [];
    const finish = (packet: TPacket | null) => {
      clearTimeout(timer);
      offs.forEach((off) => off());
      resolve(packet);
    };
    const timer = setTimeout(() => finish(null), timeoutMs);
    for (const command of commands) offs.push(session.connection.on(command, finish));
    if (!session.request(response, fields)) finish(null);
  });
}
