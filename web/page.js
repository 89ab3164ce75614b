// The page's script: the page is wired up once it is loaded (page/wiring.js).
import { startPage } from './page/wiring.js';

startPage(window);
